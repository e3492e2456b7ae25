/*
 * Feeds the shared list dialog with the article store that Main hands out, and starts the opening
 * sequence itself.
 */
#include "dialogs/GuiDialogGridArticle.h"

#include "app/Main.h"
#include "base/Trace.h"
#include "data/ProviderArticle.h"

namespace Zorvel {

GuiDialogGridArticle::GuiDialogGridArticle(wxWindow* parent)
    : GuiDialogGridList(parent, L"Die Artikelliste", 1)
{
    Tuvrin::debugLine("+GuiDialogGridArticle");
    SetTitle("Artikelliste");
    setWindowIcon("win32|dsuiext.dll|4113");
    // Reaches this class's store(), which a call from the base constructor could not.
    openList();
}

GuiDialogGridArticle::~GuiDialogGridArticle()
{
    Tuvrin::debugLine("-GuiDialogGridArticle");
}

GuiDialogGridList::ListStore GuiDialogGridArticle::store() const
{
    return listStore(Main::getArticleProvider());
}

} // namespace Zorvel
