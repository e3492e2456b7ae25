#pragma once
// The main window with the menu items the order controller switches, over a
// working directory with a company and one order:
//
// - company "Demo" ("./Firma"): invoice settings with VAT A 19 %, B 7 %, the payment method
//   preset "Bar", a price-limit tolerance of 10 % and the euro sign; technicians 00 "ABe (Anna
//   Berg)" and 01 "CDo (Carl Dorn)"; the three articles of OrderFixture; templates for
//   "Kunde.cfg", "AP.cfg" and "0000.txt";
// - storage location "Auftraege" with the order "K-1" of customer "Müller GmbH" (contact
//   person "Anton Berg"), whose number 01 holds three positions:
//
//     00  2 x 100 Arbeitszeit  50,00  A  100,00
//     01  3 x 200 Buch         10,00  B   30,00
//     02  1 x 000000 (hidden)  12,34  A
//
//   so its summary reads A 100,00 / 119,00, B 30,00 / 32,10, total 130,00 / 151,10; limit 150,00,
//   type "Angebot", payment method "Unbar", issuer 1.
//
// Each test ends with no order open and the main window destroyed.
#include "app/GuiFormMain.h"
#include "orders/Order.h"
#include "tests/data/AppFixture.h"

#include <string>
#include <vector>

#include <wx/menu.h>

namespace Zorvel::Testing {

class OrderWindowFixture : public GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        writeProgramSettings("./Firma");
        writeFile(L"Firma/Firma.cfg", "FirmaID=Demo\r\n");
        writeFile(L"Firma/Rechnung.cfg", "[Abrechnung]\r\n"
                                         "Standardbezahlmethode=Bar\r\n"
                                         "Toleranz=10,0\r\n"
                                         "Waehrungssymbol=\x80\r\n"
                                         "\r\n"
                                         "[Mehrwertsteuersatz]\r\n"
                                         "A=19,0\r\nB=7,0\r\nC=5,0\r\nD=0,0\r\nE=0,0\r\nF=0,0\r\n");
        writeFile(L"Firma/Technik.cfg", "[00]\r\nKuerzel=ABe\r\nName=Anna Berg\r\n\r\n"
                                        "[01]\r\nKuerzel=CDo\r\nName=Carl Dorn\r\n");
        writeFile(L"Firma/Artikel.csv", "Artikelliste der Firma;;;;\r\n"
                                        "Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                        "000000;Beispielartikel;Meter;12,34;19\r\n"
                                        "100;Arbeitszeit;Stunde;50,00;19,0\r\n"
                                        "200;Buch;St\xFC" "ck;10,00;7,0\r\n");
        writeFile(L"Firma/Kunde.cfg", "[Identitaet]\r\nName=Neukunde\r\n");
        writeFile(L"Firma/AP.cfg", "\r\n[00]\r\nName=Frau Muster\r\n");
        writeFile(L"Firma/0000.txt", "Notizen\r\n");

        writeFile(L"Auftraege/K-1/Kunde.cfg", "FirmaID=Demo\r\n\r\n[Identitaet]\r\nAP=0\r\nName=M\xFCller GmbH\r\n");
        writeFile(L"Auftraege/K-1/AP.cfg", "\r\n[00]\r\nName=Anton Berg\r\nTel=030 5678\r\n");
        writeFile(L"Auftraege/K-1/0000.txt", "");
        writeFile(L"Auftraege/K-1/01.cfg", orderFile);
        createMainWindow();
    }

    void TearDown() override
    {
        delete Order::oCurrent_;
        Order::oCurrent_ = nullptr;
        Order::setLockQuestion({});
        if (app()->frmMain_)
            app()->frmMain_->Destroy();
        app()->frmMain_ = nullptr;
        wxYield(); // the toolkit deletes destroyed windows when it is idle
        GuiAppFixture::TearDown();
    }

    // The order K-1 as the command line opens it.
    bool openFixtureOrder(bool readOnly = false)
    {
        return Order::open(L"Auftraege", L"K-1", 1, readOnly);
    }

    // The texts of the message boxes shown so far.
    std::vector<std::wstring> messageTexts()
    {
        std::vector<std::wstring> texts;
        for (const auto& message : messages().messages())
            texts.push_back(message.message.ToStdWstring());
        return texts;
    }
    // The text as the files and trace lines hold it (the texts of these tests are ASCII).
    static std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    wxMenuBar* menus() const { return app()->frmMain_->GetMenuBar(); }
    bool saveEnabled() const { return menus()->IsEnabled(6002); }
    wxString statusText() const { return app()->frmMain_->GetStatusBar()->GetStatusText(0); }

    static inline const std::string orderFile = "Aussteller=1\r\nBezahlmethode=Unbar\r\nLimit=150,00\r\nTyp=Angebot\r\n"
                                                "\r\n[00]\r\nArtikelMwSt=19,0\r\nArtikelNummer=100\r\nMenge=2,000000\r\n"
                                                "\r\n[01]\r\nArtikelMwSt=7,0\r\nArtikelNummer=200\r\nMenge=3,000000\r\n"
                                                "\r\n[02]\r\nArtikelMwSt=19,0\r\nArtikelNummer=000000\r\nAusblenden=true\r\n"
                                                "Menge=1,000000\r\n";
    // The same order with its first position dated 2023-03-16 08:00: its description holds that
    // date instead of the current minute.
    static std::string datedOrderFile()
    {
        std::string dated = orderFile;
        dated.replace(dated.find("ArtikelNummer=100\r\n"), 0, "Datum=2023-03-16 08:00\r\n");
        return dated;
    }

private:
    // The program's main window, with the menu items the order controller switches.
    void createMainWindow()
    {
        auto* form = new GuiFormMain();
        app()->frmMain_ = form;
        form->Show();
    }
};

} // namespace Zorvel::Testing
