// Looking into the documents of an order number that is not open, from the open wizard: the
// exported plain text in the text dialog, the PDF kept in the order directory with the desktop's
// program. Nothing is locked or written.
#include "orders/Order.h"

#include "base/Files.h"
#include "base/System.h"
#include "data/FormatNumber2.h"
#include "guilib/MessageBox.h"
#include "guilib/TextViewer.h"

#include <wx/gdicmn.h>

namespace Zorvel {

std::wstring Order::previewDirectory(const std::wstring& location, const std::wstring& id)
{
    return Tuvrin::joinPath(Tuvrin::getAbsolutePath(location), id);
}

void Order::previewPlaintext(const std::wstring& location, const std::wstring& id, const std::uint32_t& number)
{
    const std::wstring file = Tuvrin::joinPath(previewDirectory(location, id), formatNumber2(number) + L".txt");
    const std::wstring text = Tuvrin::readTextFile(file);
    if (text.empty()) {
        showMessage(L"Klartext wurde nicht gefunden!\n\nErwarteter Pfad: " + file, MessageKind::Error);
        return;
    }
    Ondari::showTextViewer(mainWindow(), text, L"Vorschau: " + id + L"-" + formatNumber2(number),
                           "win32|imageres.dll|102", wxSize(640, 600));
}

void Order::previewPdf(const std::wstring& location, const std::wstring& id, const std::uint32_t& number)
{
    const std::wstring directory = previewDirectory(location, id);
    const std::wstring name = formatNumber2(number) + L".pdf";
    const std::wstring file = Tuvrin::joinPath(directory, name);
    if (!Tuvrin::fileExists(file)) {
        showMessage(L"PDF wurde nicht gefunden!\n\nErwarteter Pfad: " + file, MessageKind::Error);
        return;
    }
    Tuvrin::shellExecute(name, directory, L"", L"open");
}

} // namespace Zorvel
