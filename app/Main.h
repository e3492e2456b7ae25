#pragma once
// The application object. It sets up the process (trace prefix, program banner, German
// locale, fonts, system colours), owns the six settings stores of the company and the program
// and hands them out through static accessors that create and read each store on first use.
#include <string>

#include <wx/app.h>

class wxCmdLineParser;
class wxFrame;
class wxLocale;
class wxWindow;

namespace Zorvel {

class DataEntityCompany;
class DataInvoice;
class ProviderArticle;
class ProviderEntityCompany;
class ProviderInvoice;
class ProviderPersonTechnician;
class ProviderPrint;
class ProviderProgram;

// "Title (Name) version by Maker (Short)", built once by the application object's constructor;
// every INI store writes it as the root key "Programm".
extern std::wstring programBanner;
// The toolkit's German locale; owned by the application object.
extern wxLocale* appLocale;
// The company identification once getCompanyName has found it.
extern std::wstring companyNameCache;

// Builds the banner text from the product and maker records.
std::wstring makeProgramBanner();

class Main : public wxApp {
public:
    Main();
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    bool OnInit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;

    // The application object, or null when there is none (or it is not a Main).
    static Main* get();
    // The main window while it exists, else null: the parent of the stores' message boxes.
    static wxWindow* getMainWindow();

    // Each store is created and read on first use and kept until the application object is
    // destroyed. Without an application object: debugBreak and null.
    static ProviderArticle* getArticleProvider();
    static ProviderEntityCompany* getCompanyProvider();
    static ProviderInvoice* getInvoiceProvider();
    static ProviderPersonTechnician* getTechnicianProvider();
    static ProviderPrint* getPrintProvider();
    static ProviderProgram* getProgramProvider();

    // The company store's record as a company record (null when it is none).
    static DataEntityCompany* getCompanyData();
    // The invoice settings store's record.
    static DataInvoice* getInvoiceData();
    // The company identification: "FirmaID" of "Firma.cfg", else the last folder of the
    // configured company directory (then written into "Firma.cfg"). Cached for the run.
    static std::wstring getCompanyName();
    // Field 0 of the main window's status line; nothing before the main window exists.
    static void setStatusText(const std::wstring& text);

    // Makes the toolkit and the standard library speak German: wx's German locale when the
    // system has it (traced and skipped otherwise), the program's own "de-DE" as global locale.
    void installLocale();

    // The main window; null until it exists. Not owned: the toolkit deletes it.
    wxFrame* frmMain_;

private:
    // Deletes the stores that exist, in the order article list, company, invoice settings,
    // technicians, printer settings, program settings (the program settings last: the others
    // were made from it).
    void deleteStores();

    ProviderArticle* oArticle_;
    ProviderEntityCompany* oCompany_;
    ProviderInvoice* oInvoice_;
    ProviderPersonTechnician* oTechnician_;
    ProviderPrint* oPrint_;
    ProviderProgram* oProgram_;
};

} // namespace Zorvel

wxDECLARE_APP(Zorvel::Main);
