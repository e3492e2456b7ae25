/*
 * Holds the program-wide settings in one DataProgram record and moves them between "Zorvel.cfg",
 * the property sheet's checks and the running program. load fills the record, with fileDefaults
 * standing in for missing keys, and save writes it back. Neither makes the values take effect:
 * applySettings does that, for the article list's write protection and the tooltips, and has to be
 * called after the record changes. Directories stay in the record as they were entered and become
 * absolute only in the getters.
 */
#include "data/ProviderProgram.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "base/INI.h"
#include "base/Strings.h"
#include "base/System.h"
#include "data/PropertySheet.h"
#include "data/ProviderArticle.h"
#include "data/StoreAccess.h"
#include "guilib/MessageBox.h"

#include <wx/propgrid/propgrid.h>
#include <wx/tooltip.h>

namespace Zorvel {

namespace {

const wchar_t* const fileName = L"Zorvel.cfg";

// Sections of "Zorvel.cfg"; the script switches are root keys.
const wchar_t* const sectionRoot = L"";
const wchar_t* const sectionArticle = L"Artikelliste";
const wchar_t* const sectionDirectory = L"Verzeichnisse";
const wchar_t* const sectionTooltip = L"Tooltips";

// The file form of the tab separator: backslash and t.
const wchar_t* const tabText = L"\\t";

const wchar_t* const messageSeparator =
    L"Das Trennzeichen besteht stets aus einem einzelnen Symbol.\n"
    L"In der Regel ist dieses ein Komma, ein Semikolon oder ein Tabulator.\n"
    L"Wenn Sie einen Tabulator verwenden wollen, benutzen Sie: \\t";
const wchar_t* const messageMissingPath = L"Der angegebene Pfad existiert nicht oder kann nicht gelesen werden.";

// Judges the text form, not the character: ";" passes, the two characters \t pass by exact match,
// while an empty text, a single blank and ";;" fail.
bool isSeparatorText(const std::wstring& text)
{
    if (text == tabText)
        return true;
    // A separator of white space would be trimmed away when the file is read back.
    return text.size() == 1 && !Tuvrin::trim(text).empty();
}

// An empty path is allowed (no directory configured); any other must name a directory.
bool isEmptyOrDirectory(const std::wstring& path)
{
    return path.empty() || Tuvrin::isDirectory(path);
}

// The values for keys that a file lacks. The directories may be relative, since the getters make
// them absolute.
DataProgram makeFileDefaults()
{
    DataProgram data;
    data.SkriptAuftragFirma = false;
    data.SkriptAuftragStart = false;
    data.oArticle_.Schreibschutz = true;
    data.oArticle_.Trennzeichen = L';';
    data.oDirectory_.Archiv = L"./Archiv";
    data.oDirectory_.Firma = L"./Firma/Demo";
    data.oDirectory_.Extern = L"";
    data.oDirectory_.Intern = L"./Intern";
    data.oDirectory_.Benutzer = L"";
    data.oTooltip_.Aktiv = true;
    // The times are milliseconds, as wxToolTip expects them: a tip appears after 500, stays for
    // 30000 (30 seconds), and the next one follows after 100.
    data.oTooltip_.Verzoegerung = 500;
    data.oTooltip_.Laufzeit = 30000;
    data.oTooltip_.MaximalBreite = 400;
    data.oTooltip_.Wechsel = 100;
    return data;
}

} // namespace

// Built on the first call and kept until the program ends, so references into it, such as those
// load takes, stay valid.
const DataProgram& ProviderProgram::fileDefaults()
{
    static const DataProgram defaults = makeFileDefaults();
    return defaults;
}

// The path is put together once, here. The new record holds what DataProgram's constructor gives
// it; the values of fileDefaults arrive only with load.
ProviderProgram::ProviderProgram()
    : Provider(INI, &check)
    , sPath_(Tuvrin::joinPath(Tuvrin::getWorkingDirectory(), fileName))
    , oData_(new DataProgram())
{
}

ProviderProgram::~ProviderProgram()
{
    delete oData_;
    oData_ = nullptr;
    sPath_.clear();
}

bool ProviderProgram::ensureFile()
{
    return ensureFileBySaving(sPath_, L"Die Programmkonfiguration");
}

bool ProviderProgram::load()
{
    // Each key falls back on its own: a file holding only Firma yields that directory and defaults
    // for the rest. Every setting is assigned, so no value from before the load survives in them.
    return loadIni(sPath_, [this](Tuvrin::INI& ini) {
        const DataProgram& fallback = fileDefaults();
        DataProgram& data = *oData_;
        data.SkriptAuftragFirma = ini.getBool(sectionRoot, L"SkriptAuftragFirma", fallback.SkriptAuftragFirma);
        data.SkriptAuftragStart = ini.getBool(sectionRoot, L"SkriptAuftragStart", fallback.SkriptAuftragStart);
        data.oArticle_.Schreibschutz = ini.getBool(sectionArticle, L"Schreibschutz", fallback.oArticle_.Schreibschutz);
        // The default separator takes the same way through text as a stored one, because the file
        // holds text: a semicolon becomes ";" and then a semicolon again, a tab becomes \t and
        // then a tab.
        data.oArticle_.Trennzeichen = separatorFromText(
            ini.getString(sectionArticle, L"Trennzeichen", separatorToText(fallback.oArticle_.Trennzeichen)));
        const DataProgram::Directory& directories = fallback.oDirectory_;
        data.oDirectory_.Archiv = ini.getString(sectionDirectory, L"Archiv", directories.Archiv);
        data.oDirectory_.Firma = ini.getString(sectionDirectory, L"Firma", directories.Firma);
        data.oDirectory_.Extern = ini.getString(sectionDirectory, L"Extern", directories.Extern);
        data.oDirectory_.Intern = ini.getString(sectionDirectory, L"Intern", directories.Intern);
        data.oDirectory_.Benutzer = ini.getString(sectionDirectory, L"Benutzer", directories.Benutzer);
        const DataProgram::Tooltip& tooltip = fallback.oTooltip_;
        data.oTooltip_.Aktiv = ini.getBool(sectionTooltip, L"Aktiv", tooltip.Aktiv);
        data.oTooltip_.Verzoegerung = ini.getInt(sectionTooltip, L"Verzoegerung", tooltip.Verzoegerung);
        data.oTooltip_.Laufzeit = ini.getInt(sectionTooltip, L"Laufzeit", tooltip.Laufzeit);
        data.oTooltip_.MaximalBreite = ini.getInt(sectionTooltip, L"MaximalBreite", tooltip.MaximalBreite);
        data.oTooltip_.Wechsel = ini.getInt(sectionTooltip, L"Wechsel", tooltip.Wechsel);
    });
}

Provider::Restore ProviderProgram::keepState()
{
    // The record has to be put back before applySettings reads it; the other order would apply the
    // values being discarded. The returned function uses this store and must not be called after
    // its destruction.
    const Restore restore = keepAlong(*oData_);
    return [this, restore] {
        restore();
        applySettings();
    };
}

bool ProviderProgram::save()
{
    // The file that ensureFile creates is written even for a read-only store.
    const bool readOnly = bReadOnly_;
    // saveIni obeys the read-only flag, so the flag is lowered just for this call; without
    // bIgnoreReadError_ a read-only store stays read-only here.
    if (bIgnoreReadError_)
        bReadOnly_ = false;
    const bool written = saveIni(sPath_, [this](Tuvrin::INI& ini) {
        const DataProgram& data = *oData_;
        ini.setBool(sectionRoot, L"SkriptAuftragFirma", data.SkriptAuftragFirma);
        ini.setBool(sectionRoot, L"SkriptAuftragStart", data.SkriptAuftragStart);
        ini.setBool(sectionArticle, L"Schreibschutz", data.oArticle_.Schreibschutz);
        ini.setString(sectionArticle, L"Trennzeichen", separatorToText(data.oArticle_.Trennzeichen));
        ini.setString(sectionDirectory, L"Archiv", data.oDirectory_.Archiv);
        ini.setString(sectionDirectory, L"Firma", data.oDirectory_.Firma);
        ini.setString(sectionDirectory, L"Extern", data.oDirectory_.Extern);
        ini.setString(sectionDirectory, L"Intern", data.oDirectory_.Intern);
        ini.setString(sectionDirectory, L"Benutzer", data.oDirectory_.Benutzer);
        ini.setBool(sectionTooltip, L"Aktiv", data.oTooltip_.Aktiv);
        ini.setInt(sectionTooltip, L"Verzoegerung", data.oTooltip_.Verzoegerung);
        ini.setInt(sectionTooltip, L"Laufzeit", data.oTooltip_.Laufzeit);
        ini.setInt(sectionTooltip, L"MaximalBreite", data.oTooltip_.MaximalBreite);
        ini.setInt(sectionTooltip, L"Wechsel", data.oTooltip_.Wechsel);
    });
    // The remembered flag returns whether or not the writing succeeded, so a failed save does not
    // leave the store writable.
    bReadOnly_ = readOnly;
    return written;
}

// A wrong separator is vetoed, while a missing directory only draws a warning. For example, ";;"
// as Trennzeichen is refused, an Archiv path that does not exist is warned about, and an empty one
// is accepted. Keys not named here pass unchecked, the tooltip numbers among them.
PropertyCheck ProviderProgram::check(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    if (section == sectionArticle && key == L"Trennzeichen") {
        if (isSeparatorText(value))
            return PropertyCheck::accept(true);
        return PropertyCheck::veto(messageSeparator);
    }
    if (section != sectionDirectory)
        return PropertyCheck::accept();
    // Handled apart from the other directories because its accepted value is reported with true,
    // as the separator's is.
    if (key == L"Firma") {
        if (isEmptyOrDirectory(value))
            return PropertyCheck::accept(true);
        return PropertyCheck::warn(messageMissingPath);
    }
    if (key == L"Archiv" || key == L"Extern" || key == L"Intern" || key == L"Benutzer") {
        if (isEmptyOrDirectory(value))
            return PropertyCheck::accept();
        return PropertyCheck::warn(messageMissingPath);
    }
    return PropertyCheck::accept();
}

void ProviderProgram::applySettings()
{
    // Without an article store this step is skipped and the tooltips are still set; a store
    // created later gets the setting only from another call.
    if (ProviderArticle* articles = StoreAccess::getArticleProvider())
        articles->setReadOnly(oData_->oArticle_.Schreibschutz);

    const DataProgram::Tooltip& tooltip = oData_->oTooltip_;
    // These wxToolTip settings are static and act on the whole program, not on one window.
    wxToolTip::Enable(tooltip.Aktiv);
    wxToolTip::SetAutoPop(tooltip.Laufzeit);
    wxToolTip::SetDelay(tooltip.Verzoegerung);
    // wxToolTip::SetMaxWidth does not exist on GTK, where the theme decides the width of a
    // tooltip; MaximalBreite stays in the file for machines that can apply it.
    wxToolTip::SetReshow(tooltip.Wechsel);
}

// Like the four getters after it, this works from the record at each call, so a changed setting
// counts at once, without a save or applySettings.
std::wstring ProviderProgram::getArchiveDirectory() const
{
    return Tuvrin::getAbsolutePath(oData_->oDirectory_.Archiv);
}

std::wstring ProviderProgram::getCompanyDirectory() const
{
    return Tuvrin::getAbsolutePath(oData_->oDirectory_.Firma);
}

std::wstring ProviderProgram::getExternalDirectory() const
{
    return Tuvrin::getAbsolutePath(oData_->oDirectory_.Extern);
}

std::wstring ProviderProgram::getInternalDirectory() const
{
    return Tuvrin::getAbsolutePath(oData_->oDirectory_.Intern);
}

std::wstring ProviderProgram::getUserDirectory() const
{
    return Tuvrin::getAbsolutePath(oData_->oDirectory_.Benutzer);
}

std::wstring ProviderProgram::getProgramDirectory()
{
    return Tuvrin::getProgramDirectory();
}

std::wstring ProviderProgram::getWorkingDirectory()
{
    return Tuvrin::getWorkingDirectory();
}

bool ProviderProgram::isWorkingInProgramDirectory()
{
    // The paths are compared as text, so the result depends on both helpers spelling the same
    // directory alike.
    return getWorkingDirectory() == getProgramDirectory();
}

// Each failure shows its own message before false is returned, so a caller need not report it
// again. Testing for the directory first keeps "not found" apart from "could not be opened".
bool ProviderProgram::exploreDirectory(const std::wstring& path)
{
    if (!Tuvrin::directoryExists(path)) {
        showMessage(Tuvrin::format(L"Das Verzeichnis \"%s\" wurde nicht gefunden!", path.c_str()), MessageKind::Error);
        return false;
    }
    if (!Tuvrin::shellExecute(path, L"", L"", L"explore")) {
        showMessage(Tuvrin::format(L"Das Verzeichnis \"%s\" konnte nicht geöffnet werden!", path.c_str()),
                    MessageKind::Error);
        return false;
    }
    return true;
}

// The counterpart of separatorFromText: a tab, no separator and any other character each come back
// unchanged after both conversions.
std::wstring ProviderProgram::separatorToText(wchar_t separator)
{
    if (separator == L'\t')
        return tabText;
    // Without this case the null character would give a string of length 1 that holds a null, not
    // an empty text.
    if (separator == L'\0')
        return std::wstring();
    return std::wstring(1, separator);
}

wchar_t ProviderProgram::separatorFromText(const std::wstring& text)
{
    // Has to come before the first character is taken, which for \t would be the backslash.
    if (text == tabText)
        return L'\t';
    // Longer text is cut to its first character, so ";," gives a semicolon. The test for empty
    // text is needed because front() must not be called on an empty string.
    return text.empty() ? L'\0' : text.front();
}

} // namespace Zorvel
