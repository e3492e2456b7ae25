#pragma once
// A working directory with the company files the order records read: "Zorvel.cfg" naming the
// company directory "./Firma", the invoice settings (VAT rates A 19,0, B 7,0, C 5,0, the payment
// method preset "Bar") and an article list of three articles:
//
//     000000  Beispielartikel  Meter   12,34  19,0
//     100     Arbeitszeit      Stunde  50,00  19,0
//     200     Buch             Stück   10,00   7,0
//
// Every file exists, so no store shows a message while it is read. OrderFixtureOf<GuiAppFixture>
// gives the same files to tests that show windows.
#include "tests/data/AppFixture.h"

#include <string>

namespace Zorvel::Testing {

template <class Base>
class OrderFixtureOf : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->writeProgramSettings("./Firma");
        this->writeFile(L"Firma/Rechnung.cfg", "[Abrechnung]\r\n"
                                               "Standardbezahlmethode=Bar\r\n"
                                               "\r\n"
                                               "[Mehrwertsteuersatz]\r\n"
                                               "A=19,0\r\nB=7,0\r\nC=5,0\r\nD=0,0\r\nE=0,0\r\nF=0,0\r\n");
        this->writeFile(L"Firma/Artikel.csv", "Artikelliste der Firma;;;;\r\n"
                                              "Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                              "000000;Beispielartikel;Meter;12,34;19\r\n"
                                              "100;Arbeitszeit;Stunde;50,00;19,0\r\n"
                                              "200;Buch;St\xFC" "ck;10,00;7,0\r\n");
    }

    // The text as the files and trace lines hold it (the texts of these tests are ASCII).
    static std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
};

class OrderFixture : public OrderFixtureOf<AppFixture> {};

} // namespace Zorvel::Testing
