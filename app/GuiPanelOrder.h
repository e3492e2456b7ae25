#pragma once
// The order panel in the main window. So far it holds the read-only contact block: customer,
// contact person, phone, mobile and e-mail of the open order.
#include <string>

#include <wx/panel.h>

class wxSizer;
class wxTextCtrl;

namespace Zorvel {

class GuiPanelOrder : public wxPanel {
public:
    // The contact fields are read-only whether or not the order is.
    GuiPanelOrder(wxWindow* parent, const bool& readOnly);

    // Writes the five texts into the contact fields, in this order.
    void setContact(const std::wstring& customer, const std::wstring& person, const std::wstring& phone,
                    const std::wstring& mobile, const std::wstring& email);
    // The order was opened read-only: the panel's edits change nothing.
    bool isReadOnly() const { return bReadOnly_; }

    wxTextCtrl* edtContactCustomer;
    wxTextCtrl* edtContactEmail;
    wxTextCtrl* edtContactMobile;
    wxTextCtrl* edtContactPerson;
    wxTextCtrl* edtContactPhone;

private:
    wxTextCtrl* addContactField(wxSizer* sizer, const wxString& label, const wxString& name);

    bool bReadOnly_;
};

} // namespace Zorvel
