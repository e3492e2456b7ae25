// The document with its windows: the save dialog of the export, the order date question, the
// print preview, the printout's drawing on a page and the text file written after printing.
#include "app/GuiFormMain.h"
#include "base/Convert.h"
#include "base/System.h"
#include "guilib/DialogSelectDate.h"
#include "print/PlaintextLayout.h"
#include "print/PrintPlaintext.h"
#include "tests/data/SimulatedInput.h"
#include "tests/print/PrintFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

using Zorvel::PrintPlaintext;

// Gives the tests a shown main window, registered as the application's `frmMain_`, and a launcher
// that records command lines in `launched_` instead of starting anything. The tests open an order
// by number, build a `PrintPlaintext` from it and check the outcome through the recorded messages,
// the files on disk and `launched_`. Modal dialogs are answered by the two expectation classes
// below, handed to `wxTEST_DIALOG`.
class PrintPlaintextGuiTest : public Zorvel::Testing::PrintFixtureOf<Zorvel::Testing::GuiAppFixture> {
protected:
    void SetUp() override
    {
        PrintFixtureOf::SetUp();
        frame_ = new Zorvel::GuiFormMain();
        frame_->Show();
        app()->frmMain_ = frame_;
        // The lambda captures the fixture, so it must be taken out again before the fixture goes;
        // hence the previous launcher is kept. Returning true tells the caller that the start
        // succeeded.
        previousLauncher_ = Tuvrin::setLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv);
            return true;
        });
    }

    void TearDown() override
    {
        // Undoes `SetUp` in reverse order: launcher, `frmMain_`, window, then the base fixture.
        Tuvrin::setLauncher(previousLauncher_);
        // Cleared before the window is destroyed, so that the application holds no pointer to a
        // deleted frame.
        app()->frmMain_ = nullptr;
        frame_->Destroy();
        // `Destroy()` only queues a top-level window for deletion. The idle pass deletes it while
        // the base fixture is still set up.
        wxTheApp->ProcessIdle();
        PrintFixtureOf::TearDown();
    }

    // Returns the first heading block of the layout. Without one the result is empty, which makes
    // the date comparison in the caller fail instead of reading past the blocks.
    std::wstring headingOf(const PrintPlaintext& document) const
    {
        for (const Zorvel::PlaintextLayout::Block& block : document.oLayout_->oBlocks_) {
            if (block.uKind_ == Zorvel::PlaintextLayout::Block::Heading)
                return block.sText_;
        }
        return {};
    }

    Zorvel::GuiFormMain* frame_ = nullptr;
    std::vector<std::vector<std::string>> launched_;
    Tuvrin::Launcher previousLauncher_;
};

// The export's save dialog: checks its set-up, then chooses `chosen` or cancels.
class AnswerExportDialog : public wxExpectModalBase<wxFileDialog> {
public:
    AnswerExportDialog(const wxString& directory, const wxString& chosen)
        : directory_(directory)
        , chosen_(chosen)
    {
    }

protected:
    // Runs in place of the modal loop, and its return value is what `ShowModal()` gives the
    // calling code. The checks are `EXPECT_`, because the `ASSERT_` macros return without a value
    // and cannot be used in a function that returns an int.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetName(), L"dlgPrintExportSave");
        EXPECT_EQ(dialog->GetMessage(), "Auftrag als Klartext-Rechnung exportieren");
        EXPECT_EQ(dialog->GetWildcard(), "Textdateien (*.txt)|*.txt");
        EXPECT_EQ(dialog->GetDirectory(), directory_);
        EXPECT_EQ(dialog->GetFilename(), "01.txt");
        EXPECT_TRUE(dialog->HasFlag(wxFD_OVERWRITE_PROMPT));
        if (chosen_.empty())
            return wxID_CANCEL;
        // GTK's chooser takes the new path over asynchronously.
        dialog->SetPath(chosen_);
        // Waits at most 200 rounds of 10 ms, about 2 seconds plus the event handling, and stops as
        // soon as the dialog reports the new path. After a timeout it still answers OK, so a path
        // not taken over shows up in the caller's file checks.
        for (int wait = 0; wait < 200 && dialog->GetPath() != chosen_; ++wait) {
            wxYield();
            wxMilliSleep(10);
        }
        return wxID_OK;
    }

private:
    wxString directory_;
    wxString chosen_;
};

// The order date question: checks its title and preset, then acts.
class AnswerDateQuestion : public wxExpectModalBase<Ondari::DialogSelectDate> {
public:
    // `act` works on the dialog's controls and returns the modal result, so each test case decides
    // how the question ends.
    explicit AnswerDateQuestion(std::function<int(Ondari::DialogSelectDate*)> act)
        : act_(std::move(act))
    {
    }

protected:
    int OnInvoked(Ondari::DialogSelectDate* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), L"Auftragsdatum auswählen.");
        // The comparison includes the time of day: this constructor gives midnight, so the preset
        // must be a plain date without a time.
        EXPECT_EQ(dialog->getDate(), wxDateTime(14, wxDateTime::Mar, 2024));
        return act_(dialog);
    }

private:
    std::function<int(Ondari::DialogSelectDate*)> act_;
};

// Delivers the click straight to the button's handlers and, as a command event, on to its parents.
// It is finished when the call returns and needs neither mouse nor focus, so it also works on a
// dialog that is not on the screen.
void click(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

TEST_F(PrintPlaintextGuiTest, ExportWritesTheChosenFileAndOpensIt)
{
    openNumber(1);
    std::filesystem::create_directories(std::filesystem::path(path(L"Ablage")));
    PrintPlaintext document(Zorvel::Testing::fixtureOrderDate());
    ASSERT_TRUE(document.bReady_);

    // Another directory than the proposed one, by its absolute path.
    const std::wstring chosen = path(L"Ablage/Rechnung K-17-01.txt");
    // Declared outside the macro, because `wxTEST_DIALOG` runs its first argument in a scope of
    // its own.
    bool exported = false;
    wxTEST_DIALOG(exported = document.exportText(), AnswerExportDialog(path(L"Auftraege/K-17"), chosen));
    ASSERT_TRUE(exported);
    expectSameDocument(readFile(L"Ablage/Rechnung K-17-01.txt"), expectedDocument(1));
    // The proposed name in the order's directory stays unused: the chosen path replaces it, and no
    // second copy is written.
    EXPECT_FALSE(exists(L"Auftraege/K-17/01.txt"));
    ASSERT_EQ(launched_.size(), 1u);
    // The path is one element of the argument list, so the blank in the file name does not split
    // it.
    EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", narrowPath(L"Ablage/Rechnung K-17-01.txt")}));

    // Cancelled: a note, nothing written.
    PrintPlaintext again(Zorvel::Testing::fixtureOrderDate());
    wxTEST_DIALOG(exported = again.exportText(), AnswerExportDialog(path(L"Auftraege/K-17"), ""));
    EXPECT_FALSE(exported);
    // The messages are not cleared between the two exports, so a count of one also shows that the
    // successful export raised none.
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], "Export wurde abgebrochen!", "Info", wxOK | wxICON_INFORMATION);
    EXPECT_FALSE(exists(L"Auftraege/K-17/01.txt"));
    // Still the one launch of the first export.
    EXPECT_EQ(launched_.size(), 1u);
}

TEST_F(PrintPlaintextGuiTest, MissingOrderDateIsAsked)
{
    struct Case {
        const char* answer;
        std::function<int(Ondari::DialogSelectDate*)> act;
        const wchar_t* date;
        // Null when the case must raise no message at all.
        const wchar_t* warning;
    };
    const Case cases[] = {
        {"a day chosen",
         [](Ondari::DialogSelectDate* dialog) {
             // 2024-02-29 is a leap day and a Thursday, like the preset 2024-03-14. Both expected
             // headings therefore end in "Do.", and only the date itself tells a chosen day from
             // the fallback.
             dialog->calDateTime->SetDate(wxDateTime(29, wxDateTime::Feb, 2024));
             click(dialog->btnOk);
             // The expectation answers before a modal loop starts, so the result has to be
             // returned here; the button's handler cannot deliver it.
             return 1;
         },
         L"vom 2024-02-29, Do.", nullptr},
        {"cancelled",
         [](Ondari::DialogSelectDate* dialog) {
             click(dialog->btnCancel);
             return 0;
         },
         L"vom 2024-03-14, Do.", L"Verwende heutiges Datum als Auftragsdatum!"},
        {"closed",
         [](Ondari::DialogSelectDate* dialog) {
             dialog->Close();
             return static_cast<int>(wxID_CANCEL);
         },
         L"vom 2024-03-14, Do.", L"Verwende heutiges Datum als Auftragsdatum!"},
    };
    openNumber(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case counts its own messages, so those of the case before must be gone.
        messages().clear();
        std::optional<PrintPlaintext> document;
        // The constructor itself asks for the date when it gets an invalid one. The document is
        // therefore built inside the macro, in an optional that outlives the macro's scope.
        wxTEST_DIALOG(document.emplace(wxInvalidDateTime), AnswerDateQuestion(c.act));
        ASSERT_TRUE(document->bReady_);
        EXPECT_TRUE(Tuvrin::endsWith(headingOf(*document), c.date)) << headingOf(*document);
        if (c.warning) {
            ASSERT_EQ(messages().messages().size(), 1u);
            expectMessage(messages().messages()[0], c.warning, "Warnung", wxOK | wxICON_WARNING);
        } else {
            EXPECT_TRUE(messages().messages().empty());
        }
    }
}

TEST_F(PrintPlaintextGuiTest, PrintOpensTheDressedPreview)
{
    openNumber(5);
    PrintPlaintext document(Zorvel::Testing::fixtureOrderDate());
    ASSERT_TRUE(document.print());
    // `print()` returns with the preview still open, so the test can look the frame up by its
    // name. The cast gives null for a missing window as well as for one of another type.
    auto* preview = dynamic_cast<wxPreviewFrame*>(wxWindow::FindWindowByName("frmPrintPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Druckansicht der Rechnung K-17-05");
    EXPECT_EQ(preview->GetParent(), frame_);
    // The other windows wait while the preview is open.
    EXPECT_FALSE(frame_->IsEnabled());

    const auto button = [&](int id) { return dynamic_cast<wxButton*>(preview->FindWindow(id)); };
    ASSERT_NE(button(wxID_PREVIEW_PRINT), nullptr);
    EXPECT_EQ(button(wxID_PREVIEW_PRINT)->GetToolTipText(), "Dieses Dokument drucken.");
    EXPECT_EQ(button(wxID_PREVIEW_PRINT)->GetMinSize(), wxSize(64, 32));
    ASSERT_NE(button(wxID_PREVIEW_CLOSE), nullptr);
    EXPECT_EQ(button(wxID_PREVIEW_CLOSE)->GetLabel(), L"&Schließen");
    EXPECT_EQ(button(wxID_PREVIEW_CLOSE)->GetToolTipText(), L"Dieses Fenster schließen (ESC / Alt + F4).");
    // This button is optional: its tooltip is checked only when the preview has a button with that
    // id.
    if (wxButton* next = button(wxID_PREVIEW_NEXT)) {
        EXPECT_EQ(next->GetToolTipText(), L"Nächste Seite anzeigen.");
    }
    // Paging through the preview writes nothing.
    EXPECT_FALSE(exists(L"Auftraege/K-17/05.txt"));

    // A forced close cannot be vetoed. The idle pass then deletes the frame, after which the main
    // window must accept input again.
    preview->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(frame_->IsEnabled());
}

TEST_F(PrintPlaintextGuiTest, ThePreviewTakesTheKeyboard)
{
    openNumber(5);
    const struct {
        int key;
        int modifiers;
    } closingKeys[] = {{WXK_ESCAPE, wxMOD_NONE}, {'S', wxMOD_ALT}}; // Alt+S: "&Schließen"
    for (const auto& closing : closingKeys) {
        SCOPED_TRACE(closing.key);
        PrintPlaintext document(Zorvel::Testing::fixtureOrderDate());
        ASSERT_TRUE(document.print());
        // The weak reference becomes null when the frame is deleted, so the checks after the key
        // press never touch a dead window.
        wxWeakRef<wxPreviewFrame> preview(dynamic_cast<wxPreviewFrame*>(wxWindow::FindWindowByName("frmPrintPreview")));
        ASSERT_TRUE(preview);
        // The simulated key goes to whichever window has the focus, so the preview must be active
        // before it is sent.
        EXPECT_TRUE(Zorvel::Testing::settleUntil([&preview] { return preview->IsActive(); }));
        // The page has the keyboard: the page keys scroll it.
        EXPECT_NE(dynamic_cast<wxPreviewCanvas*>(wxWindow::FindFocus()), nullptr);

        // A frame already queued for destruction counts as closed, since the object lives on until
        // the next idle pass.
        const auto open = [&preview] { return preview && !wxTheApp->IsScheduledForDestruction(preview.get()); };
        wxUIActionSimulator().Char(closing.key, closing.modifiers);
        EXPECT_TRUE(Zorvel::Testing::settleUntil([&open] { return !open(); }));
        EXPECT_TRUE(frame_->IsEnabled());
        // When the key had no effect, the preview is closed by force, so that the next round does
        // not find this one under the same name.
        if (open())
            preview->Close(true);
        wxTheApp->ProcessIdle();
    }
}

// Draws page 1 of the printout onto an A4 sheet of `dpi` dots per inch, as the preview and the
// printer do, and returns the sheet.
wxImage renderPage(PrintPlaintext::Printout& printout, int dpi)
{
    // 210 mm at 96 dpi are 793.7 dots, rounded to 794, and 297 mm give 1123. At 300 dpi the sheet
    // has 2480 by 3508 dots.
    const int width = static_cast<int>(std::lround(210 / 25.4 * dpi));
    const int height = static_cast<int>(std::lround(297 / 25.4 * dpi));
    wxBitmap sheet(width, height, 24);
    {
        // The inner scope ends the DC's hold on the bitmap before the bitmap is converted to an
        // image.
        wxMemoryDC dc(sheet);
        dc.SetBackground(*wxWHITE_BRUSH);
        // A new bitmap has undefined contents; without the white ground the search for dark pixels
        // would mean nothing.
        dc.Clear();
        printout.SetDC(&dc);
        // The sizes and resolutions that the print framework would otherwise supply. They must be
        // in place before `OnPreparePrinting()` and `OnPrintPage()` are called.
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(dpi, dpi);
        printout.SetPageSizePixels(width, height);
        printout.SetPageSizeMM(210, 297);
        printout.SetPaperRectPixels(wxRect(0, 0, width, height));
        printout.OnPreparePrinting();
        EXPECT_TRUE(printout.OnPrintPage(1));
        // The printout outlives the DC, so it must not keep the pointer.
        printout.SetDC(nullptr);
    }
    return sheet.ConvertToImage();
}

TEST_F(PrintPlaintextGuiTest, PrintoutSetsTheLinesOneUnderAnother)
{
    openNumber(1);
    const PrintPlaintext document(Zorvel::Testing::fixtureOrderDate());
    const std::vector<std::wstring> pages = document.paginate(0, Zorvel::PlaintextLayout::printExtraRows);
    const std::vector<std::wstring> lines = Zorvel::PlaintextLayout::splitLines(pages[0]);
    // The grid below divides the printable height by 69, so the page must have exactly that many
    // lines.
    ASSERT_EQ(lines.size(), 69u);

    // Once with printer and screen at the same 96 dpi, and once with a finer printer, where the
    // drawing has to be scaled.
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE("dpi " + std::to_string(dpi));
        PrintPlaintext::Printout printout(L"Druckansicht", &document, pages, false);
        const wxImage sheet = renderPage(printout, dpi);
        const double perMillimetre = dpi / 25.4;
        // The printable area: 20 mm from the left, 10 mm from the other edges.
        const double left = 20 * perMillimetre;
        const double right = 200 * perMillimetre;
        const double top = 10 * perMillimetre;
        const double bottom = 287 * perMillimetre;
        // 277 mm over 69 lines are about 4.01 mm a row: 15.2 pixels at 96 dpi, 47.4 at 300 dpi.
        const double pitch = (bottom - top) / 69;
        const auto ink = [&](int x, int y) { return sheet.GetRed(x, y) < 128; };
        // Looks only at pixel rows that lie wholly inside the range: the first text row at 96 dpi
        // spans 37.8 to 53.0, so y runs from 38 to 51. `rightmost` may be null; otherwise it is
        // only ever raised, so the caller sets its start value.
        const auto inkInRows = [&](double from, double to, int* rightmost) {
            bool found = false;
            for (int y = static_cast<int>(std::ceil(from)); y < static_cast<int>(to); ++y) {
                for (int x = 0; x < sheet.GetWidth(); ++x) {
                    if (ink(x, y)) {
                        found = true;
                        if (rightmost)
                            *rightmost = std::max(*rightmost, x);
                    }
                }
            }
            return found;
        };

        // Nothing outside the printable area (give or take the toolkit's rounding of the origin
        // to whole screen pixels).
        const double slack = perMillimetre / 2;
        for (int y = 0; y < sheet.GetHeight(); ++y) {
            for (int x = 0; x < sheet.GetWidth(); ++x) {
                if (ink(x, y)) {
                    ASSERT_GE(x, left - slack) << x << "," << y;
                    ASSERT_LE(x, right + slack) << x << "," << y;
                    ASSERT_GE(y, top - slack) << x << "," << y;
                    ASSERT_LE(y, bottom + slack) << x << "," << y;
                }
            }
        }
        // Each line in its own row of the grid: ink where the line has text, none in the middle of
        // an empty line's row.
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const double rowTop = top + row * pitch;
            // A line of blanks alone counts as empty, as it leaves no ink.
            const bool hasText = lines[row].find_first_not_of(L' ') != std::wstring::npos;
            // A text line may have its ink anywhere in its row. For an empty line only the middle
            // half is searched, from 1/4 to 3/4 of the pitch, because glyphs of the neighbouring
            // lines may reach a little into the row.
            EXPECT_EQ(inkInRows(hasText ? rowTop : rowTop + pitch / 4, rowTop + (hasText ? pitch : pitch * 3 / 4),
                                nullptr),
                      hasText)
                << "line " << row + 1;
        }
        // 85 dashes of 10-point glyphs run across the whole width (line 2).
        int rightmost = 0;
        inkInRows(top + pitch, top + 2 * pitch, &rightmost);
        // The dashes must reach beyond 198 mm, within 2 mm of the right edge at 200 mm; at 96 dpi
        // that is past pixel 748.
        EXPECT_GT(rightmost, right - 2 * perMillimetre);
    }
}

TEST_F(PrintPlaintextGuiTest, PrintingWritesTheExportAfterwards)
{
    openNumber(1);
    const PrintPlaintext document(Zorvel::Testing::fixtureOrderDate());
    const std::vector<std::wstring> pages = document.paginate(0, Zorvel::PlaintextLayout::printExtraRows);

    PrintPlaintext::Printout preview(L"Druckansicht", &document, pages, false);
    // The end of printing is called directly, without drawing a page. With the last constructor
    // argument false, it must leave the disk alone.
    preview.OnEndPrinting();
    EXPECT_FALSE(exists(L"Auftraege/K-17/01.txt"));

    // Only this argument differs from the preview's printout, so it alone decides whether the file
    // is written.
    PrintPlaintext::Printout printing(L"Druckansicht", &document, pages, true);
    printing.OnEndPrinting();
    // The default file, laid out for the export (74 rows), without dialog and without viewer.
    expectSameDocument(readFile(L"Auftraege/K-17/01.txt"), expectedDocument(1));
    EXPECT_TRUE(launched_.empty());
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
