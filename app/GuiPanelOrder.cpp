#include "app/GuiPanelOrder.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Zorvel {

GuiPanelOrder::GuiPanelOrder(wxWindow* parent, const bool& readOnly)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panOrder")
    , bReadOnly_(readOnly)
{
    auto* sizer = new wxFlexGridSizer(2, wxSize(5, 5));
    sizer->AddGrowableCol(1);
    edtContactCustomer = addContactField(sizer, "Kunde: ", "edtContactCustomer");
    edtContactPerson = addContactField(sizer, "Ansprechpartner: ", "edtContactPerson");
    edtContactPhone = addContactField(sizer, "Telefon: ", "edtContactPhone");
    edtContactMobile = addContactField(sizer, "Handy: ", "edtContactMobile");
    edtContactEmail = addContactField(sizer, "E-Mail: ", "edtContactEmail");
    SetSizer(sizer);
}

wxTextCtrl* GuiPanelOrder::addContactField(wxSizer* sizer, const wxString& label, const wxString& name)
{
    sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                 wxDefaultValidator, name);
    sizer->Add(field, 1, wxEXPAND);
    return field;
}

void GuiPanelOrder::setContact(const std::wstring& customer, const std::wstring& person, const std::wstring& phone,
                               const std::wstring& mobile, const std::wstring& email)
{
    edtContactCustomer->SetValue(customer);
    edtContactPerson->SetValue(person);
    edtContactPhone->SetValue(phone);
    edtContactMobile->SetValue(mobile);
    edtContactEmail->SetValue(email);
}

} // namespace Zorvel
