// The previews of an order number that is not open: the exported plain text in the text dialog,
// the PDF handed to the desktop's program, and the expected path when either is missing.
#include "orders/Order.h"

#include "guilib/ArtProviderWin32.h"
#include "guilib/DialogTextPlain.h"
#include "tests/app/LaunchRecorder.h"
#include "tests/data/ModalRun.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::Order;

// Puts an extra art provider on top of the window fixture for each test and takes it off again in
// reverse order, so that the provider stack is balanced when the base fixture tears down.
class OrderPreviewGuiTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        // wxArtProvider owns what is pushed; the Pop() in TearDown() deletes it, so no pointer is
        // kept here.
        wxArtProvider::Push(new Ondari::ArtProviderWin32("wxART_MISSING_IMAGE"));
    }
    void TearDown() override
    {
        // Events still pending are handled while the provider is registered and before the base
        // fixture tears down.
        wxYield();
        wxArtProvider::Pop();
        OrderWindowFixture::TearDown();
    }
};

TEST_F(OrderPreviewGuiTest, PlainTextShowsTheExportedDocument)
{
    // Byte 0x80 is the euro sign in Windows-1252 but invalid on its own in UTF-8, so the "€"
    // expected below shows which encoding the preview decodes.
    writeFile(L"Auftraege/K-1/05.txt", "Rechnung \x80 05\r\n");
    // A relative location is resolved against the working directory.
    wxTEST_DIALOG(Order::previewPlaintext(L"./Auftraege", L"K-1", 5),
                  Zorvel::Testing::ModalRun<Ondari::DialogTextPlain>([this](Ondari::DialogTextPlain& dialog) {
                      EXPECT_EQ(dialog.GetTitle(), "Vorschau: K-1-05");
                      EXPECT_EQ(dialog.getText(), L"Rechnung € 05\r\n");
                      EXPECT_FALSE(dialog.edtText->IsEditable());
                      EXPECT_EQ(dialog.btnA->GetLabel(), L"&Schließen");
                      EXPECT_FALSE(dialog.btnB->IsShown());
                      EXPECT_GE(dialog.edtText->GetSize().GetWidth(), 640);
                      EXPECT_EQ(dialog.GetParent(), app()->frmMain_);
                      // Becomes the result of ShowModal(); wxTEST_DIALOG fails the test if the
                      // dialog never comes up.
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderPreviewGuiTest, MissingDocumentsAreReportedWithTheirExpectedPath)
{
    Zorvel::Testing::LaunchRecorder launcher;
    writeFile(L"Auftraege/K-1/02.txt", ""); // an empty text counts as not found
    Order::previewPlaintext(L"./Auftraege", L"K-1", 2);
    Order::previewPdf(L"./Auftraege", L"K-1", 2);
    // Number 2 is padded to "02", and the relative "./Auftraege" is reported as a full path.
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{
                                  L"Klartext wurde nicht gefunden!\n\nErwarteter Pfad: " + path(L"Auftraege/K-1/02.txt"),
                                  L"PDF wurde nicht gefunden!\n\nErwarteter Pfad: " + path(L"Auftraege/K-1/02.pdf")}));
    for (const auto& message : messages().messages()) {
        EXPECT_EQ(message.caption, "Fehler");
        EXPECT_EQ(message.parent, app()->frmMain_);
    }
    EXPECT_TRUE(launcher.launches().empty());

    writeFile(L"Auftraege/K-1/02.pdf", "%PDF-1.4\n");
    Order::previewPdf(L"./Auftraege", L"K-1", 2);
    // Fatal on failure, because the next line reads element 0.
    ASSERT_EQ(launcher.launches().size(), 1u);
    // The path is one separate argument after the program name.
    EXPECT_EQ(launcher.launches()[0], (std::vector<std::string>{"xdg-open", narrowPath(L"Auftraege/K-1/02.pdf")}));
}

} // namespace
