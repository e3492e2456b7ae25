#pragma once
// The article list of the company in a grid dialog ("Artikelliste"). The store is the
// application's article list, fetched anew at every use; columns, checks and the file format
// are the store's. The description column takes the remaining width.
#include "dialogs/GuiDialogGridList.h"

namespace Zorvel {

class GuiDialogGridArticle : public GuiDialogGridList {
public:
    explicit GuiDialogGridArticle(wxWindow* parent);
    ~GuiDialogGridArticle() override;

protected:
    ListStore store() const override;
};

} // namespace Zorvel
