#pragma once
// The position editor over the fixture order of OrderWindowFixture (order "K-1", number 01,
// positions 00 "100 Arbeitszeit" x 2, 01 "200 Buch" x 3, 02 "000000 Beispielartikel", hidden;
// technicians 00 ABe and 01 CDo; time unit "1/10" hour, work-unit name "Stunde"), opened as the
// command line opens it. openEditor builds the position dialog the way the order controller
// does and lets the order store fill it; the user's actions go through the controls' events.
#include "app/GuiPanelPosition.h"
#include "dialogs/GuiDialogPosition.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"
#include "tests/data/ModalRun.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <cstdint>
#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace Zorvel::Testing {

// The position dialog shown by a command: the test edits its panel, which closes it.
inline ModalRun<GuiDialogPosition> EditPosition(std::function<void(GuiPanelPosition&)> edit)
{
    return ModalRun<GuiDialogPosition>([edit](GuiDialogPosition& dialog) {
        EXPECT_EQ(Order::oCurrent_->dlgPosition_, &dialog);
        edit(*dialog.panPosition_);
        return wxID_OK;
    });
}

class PositionEditorFixture : public OrderWindowFixture {
protected:
    void TearDown() override
    {
        closeEditor();
        OrderWindowFixture::TearDown();
    }

    Order& order() const { return *Order::oCurrent_; }
    ProviderOrder& store() const { return *Order::oCurrent_->oOrder_; }
    DataOrder& record() const { return *Order::oCurrent_->oOrder_->oData_; }
    DataOrder::Position& position(std::uint32_t index) const { return *record().getPosition(index); }

    // The position dialog for the position, filled by the order store and held by the order as
    // while it is shown; the fill must succeed.
    GuiPanelPosition& openEditor(std::uint32_t index)
    {
        closeEditor();
        dialog_ = new GuiDialogPosition(app()->frmMain_, index, order().bReadOnly_);
        order().dlgPosition_ = dialog_;
        EXPECT_TRUE(store().loadPosition(dialog_->panPosition_, index));
        return *dialog_->panPosition_;
    }
    void closeEditor()
    {
        if (!dialog_)
            return;
        if (Order::oCurrent_)
            Order::oCurrent_->dlgPosition_ = nullptr;
        if (!dialog_->IsBeingDeleted())
            dialog_->Destroy();
        dialog_ = nullptr;
        wxYield();
    }

    // The user types a text into a field (its change event runs, and the field counts as typed
    // into).
    static void type(wxTextCtrl* field, const wxString& text)
    {
        field->SetValue(text);
        field->MarkDirty();
    }
    // The user presses a button.
    static void press(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    // The user ticks an item of the technicians' check list.
    static void tick(GuiPanelPosition& panel, unsigned int item)
    {
        panel.clbTechnicians_->Check(item);
        sendCommand(panel.clbTechnicians_, wxEVT_CHECKLISTBOX, static_cast<int>(item));
    }
    // The user picks a line of the article box.
    static void chooseArticle(GuiPanelPosition& panel, int line)
    {
        panel.cmbArticle_->SetSelection(line);
        sendCommand(panel.cmbArticle_, wxEVT_COMBOBOX, line);
    }
    static void sendCommand(wxWindow* control, wxEventType type, int value)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(value);
        control->ProcessWindowEvent(event);
    }

    // The order data file and a protocol file of number 01, as bytes.
    std::string dataFile() const { return readFile(L"Auftraege/K-1/01.cfg"); }
    std::string protocolFile(std::uint32_t index) const
    {
        return readFile(L"Auftraege/K-1/010" + std::to_wstring(index) + L".txt");
    }
    // The value of a key in a section of the order data file ("" when missing).
    std::string storedValue(const std::string& section, const std::string& key) const
    {
        const std::string data = dataFile();
        const std::size_t start = data.find("[" + section + "]\r\n");
        if (start == std::string::npos)
            return {};
        const std::size_t end = data.find("\r\n[", start + 1);
        const std::size_t at = data.find("\r\n" + key + "=", start);
        if (at == std::string::npos || at > end)
            return {};
        const std::size_t valueStart = at + key.size() + 3;
        return data.substr(valueStart, data.find("\r\n", valueStart) - valueStart);
    }

    GuiDialogPosition* dialog_ = nullptr;
};

} // namespace Zorvel::Testing
