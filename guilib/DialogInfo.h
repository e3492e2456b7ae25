#pragma once
// The library's modal about dialog: the product record (title, description, an edit line with
// version, dates and authors), the maker's record (name, managing person, address and five
// links: web, phone, mobile, e-mail, fax), the application's logo and the library list, with a
// close button and an export button that shows the same information as plain text. Every
// control except the close button starts hidden and is shown only when its value is not
// empty, so a record with missing fields gives a shorter dialog.
//
// The caller creates it, sets caption, window name and icon, fills it with the set functions,
// stores the export text and shows it modally; the dialog destroys itself when it is closed.
#include "guilib/CompanyInfo.h"
#include "guilib/DeferredDestroy.h"
#include "guilib/ProjectInfo.h"

#include <string>
#include <vector>

#include <wx/dialog.h>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxIcon;
class wxListBox;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

namespace Ondari {

class DialogInfo : public wxDialog {
public:
    wxButton* btnClose = nullptr;
    wxButton* btnExport = nullptr;
    wxTextCtrl* edtCompanyAddress = nullptr;
    wxTextCtrl* edtCompanyCeo = nullptr;
    wxStaticText* lblCompanyEmail = nullptr;
    wxHyperlinkCtrl* lnkCompanyEmail = nullptr;
    wxStaticText* lblCompanyFax = nullptr;
    wxHyperlinkCtrl* lnkCompanyFax = nullptr;
    wxStaticText* lblCompanyMobile = nullptr;
    wxHyperlinkCtrl* lnkCompanyMobile = nullptr;
    wxTextCtrl* edtCompanyName = nullptr;
    wxStaticText* lblCompanyPhone = nullptr;
    wxHyperlinkCtrl* lnkCompanyPhone = nullptr;
    wxTextCtrl* edtCompanyStreet = nullptr;
    wxStaticText* lblCompanyWeb = nullptr;
    wxHyperlinkCtrl* lnkCompanyWeb = nullptr;
    wxStaticText* lblLibraries = nullptr;
    wxListBox* lstLibraries = nullptr;
    wxStaticBitmap* imgLogo = nullptr;
    wxTextCtrl* edtProgramDescription = nullptr;
    wxTextCtrl* edtProgramEdit = nullptr;
    wxTextCtrl* edtProgramTitle = nullptr;

    explicit DialogInfo(wxWindow* parent);
    ~DialogInfo() override;

    // Title, description and edit line from the product record.
    void setProject(const ProjectInfo& project);
    // Name line, address lines and links from the maker's record.
    void setCompany(const CompanyInfo& company);
    // The library lines, in order; an empty list keeps the library controls hidden.
    void setLibraries(const std::vector<std::string>& libraries);
    // An icon of at least 8 x 8 pixels becomes the logo.
    void setLogo(const wxIcon& icon);
    // The text the export button shows; the button appears when the text is not empty.
    void setExportText(const std::wstring& text);

    // A close request during the run deletes the dialog only after it (DeferredDestroy.h).
    int ShowModal() override;

    // The minimum width of a text control becomes its text's width plus 10 pixels.
    static void fitToText(wxTextCtrl* control);
    // The window's font with weight 700.
    static void makeBold(wxWindow* window);

    // The product record, the maker's record and the library lines as a block of plain text,
    // every line `width` characters long (line end not counted) and ended by `lineEnd`; when
    // `framed`, inside a border of `frame` characters. Lines without room are not cut but run
    // over the width.
    static std::string makeText(const ProjectInfo& project, const CompanyInfo& company,
                                const std::vector<std::string>& libraries, bool framed, char frame, int width,
                                const std::string& lineEnd);

private:
    void createControls();
    wxTextCtrl* createText(const char* name, const wxString& text);
    wxStaticText* createLabel(const char* name, const wxString& text);
    wxHyperlinkCtrl* createLink(const char* name, const wxString& text, const wxString& tooltip);

    void showText(wxTextCtrl* control, const std::string& text);
    void showLink(wxStaticText* label, wxHyperlinkCtrl* link, const std::string& text, const std::string& url);
    void fitDialog();

    void onCloseWindow(wxCloseEvent& event);
    void onButtonClose(wxCommandEvent& event);
    void onExport(wxCommandEvent& event);
    void onLink(wxHyperlinkEvent& event);

    std::wstring sExportText_;
    DeferredDestroy oClose_;
};

} // namespace Ondari
