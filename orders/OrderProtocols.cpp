// Protocol files of the open order: exchanging the files of two positions, removing one, and
// importing a protocol text from the company's position template or a text file. Files are
// renamed and removed in the order directory held, never through its path.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "data/CompanyDirectory.h"
#include "data/FileFailure.h"
#include "data/FormatNumber2.h"
#include "data/StoreAccess.h"
#include "data/Util.h"
#include "guilib/MessageBox.h"
#include "orders/OrderFiles.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>

namespace Zorvel {

namespace {

// A position template is "##" and the position's two digits, like "##00.txt".
const wchar_t* const templatePrefix = L"##";

// The position template `name` of the company directory, or the empty text after the message
// that tells why there is none. The company directory is the program settings' choice and may be
// a link; the template in it is a regular file of its own, never what a link at its name points
// to: in a shared company folder, that would put another user's private file into the protocol.
std::wstring readPositionTemplate(const std::wstring& company, const std::wstring& name)
{
    const Tuvrin::Directory templates = company.empty() ? Tuvrin::Directory() : Tuvrin::Directory::open(company);
    std::wstring text;
    if (templates.kindOf(name) != Tuvrin::Directory::Kind::File) {
        showMessage(Tuvrin::format(L"Die Positionsvorlage \"%s\" existiert nicht!", name.c_str()), MessageKind::Error);
        return {};
    }
    if (templates.readTextFile(name, text) != Tuvrin::Directory::ReadResult::Read)
        showMessage(Tuvrin::format(L"Die Positionsvorlage \"%s\" konnte nicht gelesen werden!", name.c_str()),
                    MessageKind::Error);
    return text;
}

} // namespace

bool Order::exchangeProtocols(const std::uint32_t& indexA, const std::uint32_t& indexB)
{
    if (!oCurrent_)
        return reportNoOrder();
    if (!oCurrent_->checkOrderId())
        return false;
    // Renamed in the directory held, never through the order's path.
    const Tuvrin::Directory& directory = oCurrent_->heldDirectory();
    const std::wstring nameA = protocolFileName(oCurrent_->uNumber_, indexA);
    const std::wstring nameB = protocolFileName(oCurrent_->uNumber_, indexB);
    const bool hasA = directory.kindOf(nameA) == Tuvrin::Directory::Kind::File;
    const bool hasB = directory.kindOf(nameB) == Tuvrin::Directory::Kind::File;
    if (hasA && hasB)
        return Util::swapFiles(directory, nameA, nameB);
    if (hasA)
        return directory.rename(nameA, nameB);
    if (hasB)
        return directory.rename(nameB, nameA);
    return true;
}

bool Order::removeProtocol(const std::uint32_t& index) const
{
    // Removed in the directory held, never through the order's path.
    const std::wstring name = protocolFileName(uNumber_, index);
    Tuvrin::clearFileError();
    if (oDirectory_.kindOf(name) == Tuvrin::Directory::Kind::Directory || oDirectory_.removeFile(name))
        return true;
    showMessage(withFileError(L"Die Protokolldatei \"" + name + L"\" konnte nicht gelöscht werden!"),
                MessageKind::Error);
    return false;
}

std::wstring Order::importProtocol(const std::uint32_t& index, const bool& fromFile)
{
    if (!oCurrent_) {
        reportNoOrder();
        return {};
    }
    if (!oCurrent_->dlgPosition_) {
        showMessage(L"Keine Position geöffnet!", MessageKind::Error);
        return {};
    }
    if (!StoreAccess::current() || !StoreAccess::getProgramProvider()) {
        showMessage(L"Keine Programmeinstellungen verfügbar!", MessageKind::Error);
        return {};
    }
    const std::wstring templateName = templatePrefix + formatNumber2(index) + protocolExtension;
    const std::wstring company = companyDirectory();

    if (!fromFile)
        return readPositionTemplate(company, templateName);

    wxFileDialog chooser(oCurrent_->dlgPosition_, L"Protokoll importieren", company, templateName,
                         L"Textdateien (*.txt)|*.txt", wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                         wxDefaultSize, L"dlgProtocolOpen");
    chooser.SetName(L"dlgProtocolOpen"); // GTK's file dialog ignores the name given above
    if (chooser.ShowModal() != wxID_OK)
        return {};
    return Tuvrin::readTextFile(chooser.GetPath().ToStdWstring());
}

} // namespace Zorvel
