#pragma once
// The application object. It sets up the process (trace prefix, program banner, command line,
// crash handling, German locale, fonts, system colours), runs the start-up checks, shows the
// main window, opens the order named on the command line, and returns the exit code. It owns
// the six settings stores of the company and the program and hands them out through static
// accessors that create and read each store on first use.
//
// Exit codes: 0 after a normal close and after "--version"; 5 when "--version" could not write
// "VERSION.txt"; 3 when the run ended through the crash report; -1 (255) when the start-up
// stops (a failed check, "--help", a command-line error). Asked to end by SIGTERM, SIGHUP or
// SIGINT, the program closes as closing its window does and then ends on that signal.
#include <cstdint>
#include <locale>
#include <map>
#include <optional>
#include <string>

#include <wx/app.h>

#include "data/StoreAccess.h"

class wxCmdLineParser;
class wxKeyEvent;
class wxLocale;
class wxWindow;

namespace Zorvel {

class DataEntityCompany;
class DataInvoice;
class GuiFormMain;
class ProviderArticle;
class ProviderEntityCompany;
class ProviderInvoice;
class ProviderPersonTechnician;
class ProviderPrint;
class ProviderProgram;

// Set when "--version" was handled: no window, no checks, no event loop.
extern bool versionOnly;
// The toolkit's German locale; owned by the application object.
extern wxLocale* appLocale;

// Builds the banner text from the product and maker records.
std::wstring makeProgramBanner();

class Main : public wxApp, public StoreAccess {
public:
    Main();
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnFatalException() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnCmdLineHelp(wxCmdLineParser& parser) override;
    bool OnCmdLineError(wxCmdLineParser& parser) override;
    void OnUnhandledException() override;
    bool OnExceptionInMainLoop() override;

    // Alt+Ctrl+Shift+A shows the article chooser, Alt+Ctrl+Shift+O the open wizard (neither
    // choice is used), Alt+Ctrl+Shift+R asks for a crash report (and ends the program); every
    // other key goes on to normal processing. Bound to every key press that no window handled
    // itself.
    virtual void onCharHook(wxKeyEvent& event);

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
    // Field 0 of the main window's status line; nothing before the main window exists (the
    // empty text then).
    static void setStatusText(const std::wstring& text);
    static std::wstring getStatusText();
    // The information dialog ("Info") over the main window: product, maker, libraries and the
    // application icon, with the same information as plain text behind its export button.
    static void showInfoDialog();

    // ---- Command line
    // Options (after one hyphen, long names after two; never a slash): -i/--id, -n/--number,
    // -p/--path, switches -r/--readonly, -v/--version, -h/--help.

    // The option table, the usage logo and the switch character "-".
    static void describeCommandLine(wxCmdLineParser& parser);
    // The command-line values: "i", "n", "p" (as given), "r" ("1" or "0"); empty when no order
    // option was given.
    const std::map<std::string, std::wstring>& getArguments() const { return oArguments_; }
    // Answers a command line that needs no window before the toolkit starts (no display is
    // needed then): the help switch and a command line the table does not describe show the
    // usage text on standard error (exit code -1), the version switch without an order option
    // writes "VERSION.txt" (0, or 5 when it cannot). Nothing for every other command line.
    static std::optional<int> answerWithoutWindow(int argc, wchar_t** argv);
    // The order named on the command line, if any, goes to the order controller.
    void executeArguments();
    // True when the whole text is a signed 32-bit number in `locale` (leading blanks allowed).
    static bool parseNumber(const std::string& text, const std::locale& locale);
    // The order number of the command line: a whole number from 0 to 99 read in the user's
    // locale; anything else (a sign, grouping, text after the digits, out of range) gives 0,
    // which the order controller refuses like every unreadable number.
    static std::uint32_t orderNumberArgument(const std::wstring& text);

    // ---- Start-up checks: each shows its own message (no parent: no window exists yet) and
    // returns false when the start-up must stop.

    static bool runStartupChecks();
    // The program directory and the working directory are writable.
    static bool checkDirectories();
    // "Zorvel.cfg" in the working directory can be read and written, or created (the test
    // leaves no file behind).
    static bool checkProgramConfig();
    // The company directory of the program settings exists and is writable; a missing one is
    // asked for with the folder chooser and then saved in the program settings.
    static bool checkCompanyDirectory();

    // ---- Crash report

    // Asks whether to write a crash report ("Zorvel-Report-<local time>.zip" in the working
    // directory) and ends the program with exit code 3 whatever the answer.
    static void createCrashReport(const std::wstring& reason);

    // Makes the toolkit and the standard library speak German: wx's German locale with the
    // toolkit's German catalog when the system has it (traced and skipped otherwise), the
    // program's own "de-DE" as global locale.
    static void installLocale();

    // ---- Ending on request of the system (MainSignals.cpp)

    // The signal that ended the program (SIGTERM, SIGHUP or SIGINT), once the event loop has
    // closed the main window for it as closing it by hand does; 0 when none came. Whoever sent
    // it is to see it obeyed: the process ends with it after the toolkit's clean-up.
    static int terminationSignal();

    int getExitCode() const { return iExitCode_; }
    // The main window's close handler sets 0 before it leaves the event loop.
    void setExitCode(int code) { iExitCode_ = code; }

    // The main window; null until it exists. Not owned: the toolkit deletes it.
    GuiFormMain* frmMain_;

protected:
    // The libraries ask for the stores through StoreAccess; the accessors above answer.
    ProviderArticle* articleProvider() override;
    ProviderEntityCompany* companyProvider() override;
    ProviderInvoice* invoiceProvider() override;
    ProviderPersonTechnician* technicianProvider() override;
    ProviderPrint* printProvider() override;
    ProviderProgram* programProvider() override;
    void showOrderContact() override;

private:
    // Every trace line of the program begins with "Zorvel> ".
    static void startTracing();
    // The product, maker and library information as framed plain text, as traced at start-up.
    static std::string informationText();
    // Deletes the stores that exist, in the order article list, company, invoice settings,
    // technicians, printer settings, program settings (the program settings last: the others
    // were made from it).
    void deleteStores();
    // Creates the main window, makes it the top window and shows it; forgets it when the
    // toolkit destroys it.
    void createMainWindow();
    // From here on SIGTERM, SIGHUP and SIGINT end the program in its event loop: the dialogs
    // open end as "Abbrechen" would, the main window closes (the open order with it, without
    // saving), and a lost X display at least takes the order's lock away.
    void installTerminationHandlers();
    // The three failure hooks: break into an attached debugger, else offer the crash report.
    static void handleFailure(const std::wstring& reason);
    // Ends a run that went through the crash report with exit code 3.
    static void endCrashedRun();

    std::map<std::string, std::wstring> oArguments_;
    ProviderArticle* oArticle_;
    ProviderEntityCompany* oCompany_;
    int iExitCode_;
    ProviderInvoice* oInvoice_;
    ProviderPersonTechnician* oTechnician_;
    ProviderPrint* oPrint_;
    ProviderProgram* oProgram_;
    // The store access installed before this object, installed again when it goes.
    StoreAccess* oPreviousAccess_;
};

} // namespace Zorvel

wxDECLARE_APP(Zorvel::Main);
