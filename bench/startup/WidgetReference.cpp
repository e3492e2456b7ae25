// The second yardstick of the start-up benchmark (scripts/bench-startup.sh): a plain wx program
// that builds the widgets the main window shows with a 100-position order open, the obvious
// way and with nothing of the program's own: the menus with their items and icons from the
// desktop's theme, the status line, the order panel's icon buttons, text fields and combo
// boxes, and the two grids with their rows. What the program costs beyond this is its own.
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include <initializer_list>

namespace {

// Row indexes run from 0 to 99 with this count, so createGrid's two-digit decimal part differs in
// each row of the position grid.
constexpr int positionRows = 100;
constexpr int summaryRows = 3;

// A menu item: its label and the theme icon it shows.
struct Item {
    const char* label;
    const char* icon;
};

// Items go to the end of the menu in list order, so a menu can be filled by several calls with
// other entries appended in between. The menu owns each item once it is appended.
void appendItems(wxMenu* menu, std::initializer_list<Item> items)
{
    for (const Item& item : items) {
        // The labels hold umlauts as UTF-8, hence the explicit conversion. Text after a tab is the
        // keyboard shortcut, and the help text appears in the frame's status bar while the item is
        // highlighted.
        auto* entry = new wxMenuItem(menu, wxID_ANY, wxString::FromUTF8(item.label), "Hilfetext.");
        // The bitmap is set before Append because some wx ports take it over only when the item is
        // added. An icon name that no art provider knows gives an invalid bitmap.
        entry->SetBitmap(wxArtProvider::GetBitmap(item.icon, wxART_MENU));
        menu->Append(entry);
    }
}

wxMenuBar* createMenus()
{
    // The submenu is built first, since the item that opens it takes the finished menu in its
    // constructor.
    auto* paths = new wxMenu();
    appendItems(paths, {{"&Archiv...", "folder-open"}, {"&Firma...", "folder-open"}, {"&Extern...", "folder-open"},
                        {"&Intern...", "folder-open"}, {"&Programm...", "folder-open"},
                        {"&Benutzer...", "folder-open"}, {"&Arbeitsverzeichnis...", "folder-open"}});
    auto* file = new wxMenu();
    appendItems(file, {{"&Neu\tCtrl+N", "document-new"}, {"Ö&ffnen\tCtrl+O", "document-open"},
                       {"&Speichern\tCtrl+S", "document-save"}, {"Speichern &unter...", "document-save-as"},
                       {"S&chließen", "window-close"}});
    // Item has no place for a submenu, so this entry is made by hand. Standing between the two
    // appendItems calls, it becomes the sixth of ten entries.
    auto* pathItem = new wxMenuItem(file, wxID_ANY, wxString::FromUTF8("&Pfad öffnen..."), "Hilfetext.",
                                    wxITEM_NORMAL, paths);
    pathItem->SetBitmap(wxArtProvider::GetBitmap("folder", wxART_MENU));
    file->Append(pathItem);
    appendItems(file, {{"&Drucken...\tCtrl+P", "document-print"}, {"&Exportieren...\tCtrl+E", "document-send"},
                       {"Neu aus diesem...", "edit-copy"}, {"&Beenden\tAlt+F4", "application-exit"}});
    auto* edit = new wxMenu();
    appendItems(edit, {{"&Ausschneiden\tCtrl+X", "edit-cut"}, {"&Kopieren\tCtrl+C", "edit-copy"},
                       {"E&infügen\tCtrl+V", "edit-paste"}, {"&Löschen\tDel", "edit-delete"},
                       {"Alles &markieren\tCtrl+A", "edit-select-all"}});
    auto* settings = new wxMenu();
    appendItems(settings, {{"Kun&de", "avatar-default"}, {"Ansprech&partner", "x-office-address-book"},
                           {"F&irma", "go-home"}, {"Techni&ker", "system-users"},
                           {"Re&chnung", "accessories-calculator"}, {"Artikel&liste", "x-office-spreadsheet"},
                           {"D&rucker", "printer"}, {"Pr&ogramm", "preferences-system"}});
    auto* help = new wxMenu();
    appendItems(help, {{"&Hilfe", "help-browser"}, {"Änderungs&protokoll", "emblem-documents"},
                       {"Programmprotoko&ll", "utilities-terminal"}, {"Inf&o", "dialog-information"}});
    auto* bar = new wxMenuBar();
    bar->Append(file, "&Datei");
    bar->Append(edit, "&Bearbeiten");
    bar->Append(settings, "&Einstellungen");
    bar->Append(help, "&?");
    return bar;
}

// A grid with the captions; every row shows a text in the first column (two lines when
// `twoLines`) and numbers in the teletype font in the others, as the order's grids do.
wxGrid* createGrid(wxWindow* parent, std::initializer_list<const char*> captions, int rows, bool twoLines)
{
    // One font object is made up front and handed to every number cell, rather than a new one for
    // each cell.
    const wxFont numbers(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
    auto* grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    // CreateGrid must run before labels or cells are touched, because it sets up the table that
    // holds them. The number of captions decides the number of columns.
    grid->CreateGrid(rows, static_cast<int>(captions.size()));
    int column = 0;
    for (const char* caption : captions)
        grid->SetColLabelValue(column++, wxString::FromUTF8(caption));
    for (int row = 0; row < rows; ++row) {
        grid->SetRowLabelValue(row, wxString::Format("%d ", row));
        // Both formats take exactly one integer, so the same argument fits either. Row 5 reads "5
        // Artikel" above the date line, or just "5".
        grid->SetCellValue(row, 0, wxString::Format(twoLines ? "%d Artikel\n2024-03-01, Fr./ABe+BMu" : "%d", row));
        // Starts at 1 because column 0 already holds its text and keeps the grid's default font
        // and alignment.
        for (column = 1; column < grid->GetNumberCols(); ++column) {
            grid->SetCellFont(row, column, numbers);
            grid->SetCellAlignment(row, column, wxALIGN_RIGHT, wxALIGN_BOTTOM);
            // Made-up amounts with a decimal comma that vary by row and column: row 12, column 3
            // gives 12 * 7 + 3 = 87 and 12 % 100 = 12, so "87,12".
            grid->SetCellValue(row, column, wxString::Format("%d,%02d", row * 7 + column, row % 100));
        }
        // Starts again at 0, as shading and write protection also cover the text column. Even rows
        // are grey, odd rows white.
        for (column = 0; column < grid->GetNumberCols(); ++column) {
            grid->SetCellBackgroundColour(row, column, row % 2 ? *wxWHITE : *wxLIGHT_GREY);
            grid->SetReadOnly(row, column);
        }
    }
    // Comes after the cells are filled, since the row heights are measured from their text and
    // fonts; two-line cells need the taller rows.
    grid->AutoSizeRows();
    return grid;
}

// The sizer stacks the three captions and then the ten buttons downwards, and starts another
// column when the height runs out. The caller must put it into the sizer of the same parent
// window.
wxSizer* createButtons(wxWindow* parent)
{
    const Item buttons[] = {{"&Neu...", "document-new"},         {"Ö&ffnen...", "document-open"},
                            {"B&lenden", "view-conceal-symbolic"}, {"L&öschen...", "user-trash"},
                            {"H&och", "go-up"},                    {"R&unter", "go-down"},
                            {"Kun&de...", "avatar-default"},       {"Ansprech&p...", "x-office-address-book"},
                            {"Dia&manten...", "accessories-text-editor"}, {"Ver&zeichnis...", "folder"}};
    auto* column = new wxWrapSizer(wxVERTICAL, wxEXTEND_LAST_ON_EACH_LINE | wxREMOVE_LEADING_SPACES);
    for (const char* caption : {"Position 0:", "Einstellungen:", "Auftrag:"}) {
        auto* label = new wxStaticText(parent, wxID_ANY, caption);
        // Bold() returns a changed copy, so the font has to be set back on the label.
        label->SetFont(label->GetFont().Bold());
        column->Add(label, 0, wxALL, 1);
    }
    for (const Item& item : buttons) {
        // A height of -1 leaves it to the toolkit, while the width is fixed at 120 so that the
        // buttons line up.
        auto* button = new wxButton(parent, wxID_ANY, wxString::FromUTF8(item.label), wxDefaultPosition,
                                    wxSize(120, -1), wxBU_EXACTFIT);
        button->SetBitmap(wxArtProvider::GetBitmap(item.icon, wxART_BUTTON), wxLEFT);
        button->SetToolTip("Hilfetext.");
        column->Add(button, 0, wxALL, 1);
    }
    return column;
}

wxSizer* createFields(wxWindow* parent)
{
    auto* fields = new wxBoxSizer(wxVERTICAL);
    // Puts a field behind its caption as one row. Captions are 95 wide and right-aligned, the
    // field takes the remaining width, and equal proportions share the height among the nine rows.
    // Capturing by reference is fine because the lambda is used only inside this function.
    const auto addRow = [&](const char* caption, wxWindow* field) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(parent, wxID_ANY, caption, wxDefaultPosition, wxSize(95, -1), wxALIGN_RIGHT), 0,
                 wxALL, 1);
        field->SetToolTip("Hilfetext.");
        row->Add(field, 1, wxALL | wxEXPAND, 1);
        fields->Add(row, 1, wxALL | wxEXPAND, 1);
    };
    for (const char* caption : {"Kunde: ", "Ansprechpartner: ", "Telefon: ", "Handy: ", "E-Mail: ", "Auftragslimit: "})
        addRow(caption, new wxTextCtrl(parent, wxID_ANY, "Text", wxDefaultPosition, wxSize(200, -1), wxTE_READONLY));
    const wxString choices[] = {"Rechnung", "Angebot"};
    for (const char* caption : {"Auftragstyp: ", "Bezahlmethode: ", "Aussteller: "}) {
        // The count 2 must match the size of choices, and the start value has to be one of them
        // because the box is read-only.
        auto* choice = new wxComboBox(parent, wxID_ANY, choices[0], wxDefaultPosition, wxSize(200, -1), 2, choices,
                                      wxCB_READONLY | wxCB_DROPDOWN);
        choice->SetFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
        addRow(caption, choice);
    }
    return fields;
}

class WidgetReference : public wxApp {
public:
    // Builds everything before the frame is shown. Returning true lets wx enter its event loop,
    // which ends once the frame is closed.
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Zorvel-Widgets", wxDefaultPosition, wxSize(800, 600));
        // The status bar must exist before SetStatusText can write to it.
        frame->CreateStatusBar(1);
        frame->SetStatusText("Bereit.");
        frame->SetMenuBar(createMenus());
        // As the frame's only child besides its bars, the panel is stretched over the whole client
        // area. All fields, grids and buttons are its children, and the sizers decide their
        // places, not the order of creation.
        auto* panel = new wxPanel(frame);
        auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
        bottomRow->Add(createFields(panel), 0, wxALL, 1);
        bottomRow->Add(createGrid(panel, {"Steuer\nin %", "Netto", "Steuerbetrag", "Brutto"}, summaryRows, false), 1,
                       wxALL | wxEXPAND, 1);
        auto* leftColumn = new wxBoxSizer(wxVERTICAL);
        leftColumn->Add(createGrid(panel, {"Bezeichnung", "Menge", "Einheit", "Einzelpreis", "MwSt.", "Gesamtpreis",
                                           "Saldo"},
                                   positionRows, true),
                        1, wxALL | wxEXPAND, 1);
        // Proportion 0 keeps this row at its own height, so extra height goes to the position grid
        // above it.
        leftColumn->Add(bottomRow, 0, wxALL | wxALIGN_RIGHT, 1);
        auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
        mainSizer->Add(leftColumn, 1, wxALL | wxEXPAND, 1);
        // Expanding gives the button column the full height, which the wrap sizer needs to decide
        // where to break.
        mainSizer->Add(createButtons(panel), 0, wxEXPAND, 0);
        // The panel takes ownership of the sizer and, through it, of the nested ones.
        panel->SetSizer(mainSizer);
        frame->Show();
        return true;
    }
};

} // namespace

// Defines the program's entry point, so it stands outside the unnamed namespace; the class is
// still visible here within the same source file.
wxIMPLEMENT_APP(WidgetReference);
