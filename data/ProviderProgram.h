#pragma once
// The settings of the program itself, "Zorvel.cfg" in the working directory: the two switches
// for the scripts written into order directories, the write protection and the separator of the
// article list, the five configured directories and the tooltip timings.
//
// One instance lives for the whole run (Main::getProgramProvider). The company directory
// (getCompanyDirectory) is the home of every company file; the stores of those files take it
// once, when they are created, so a changed company directory or separator takes effect after a
// restart, which the sheet check records in the restart flag.
#include "data/DataProgram.h"
#include "data/PropertyCheck.h"
#include "data/Provider.h"

#include <string>

class wxPropertyGrid;

namespace Zorvel {

class ProviderProgram : public Provider {
public:
    // Binds the store to "Zorvel.cfg" in the current working directory; reads nothing.
    ProviderProgram();
    ~ProviderProgram() override;

    // Writes the file with its defaults when it is missing ("Warnung" first, "Fehler" when the
    // file cannot be written).
    bool ensureFile() override;
    // Reads the file into the record; a missing key takes its reading default. False only when
    // the file exists but cannot be read (the record then holds fileDefaults).
    bool load() override;
    // The values a missing key reads as; the default file holds exactly these.
    static const DataProgram& fileDefaults();

    // Writes the record with the program banner. A read-only store writes nothing and reports
    // success, except while ensureFile creates the missing file.
    bool save() override;
    // The record and the document (Provider::keepState); putting them back applies the kept
    // settings again, as taking the sheet back applied the edited ones.
    Restore keepState() override;

    // The rules of the sheet's checks (validateProperty), on the pending value as text:
    // - Artikelliste/Trennzeichen: one character that is not white space, or "\t" (backslash,
    //   t), is accepted and needs a restart; anything else is refused. (White space alone is
    //   refused too: the file reader trims it away, and an article list without separator could
    //   no longer be read.)
    // - Verzeichnisse/Archiv, Extern, Intern, Benutzer: a path that names no directory only
    //   warns; the empty text is accepted silently.
    // - Verzeichnisse/Firma: the same warning; the empty text and an existing directory need a
    //   restart.
    // - every other key is accepted.
    static PropertyCheck check(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // ---- The settings sheet: categories named by their sections ("Allgemein" has the empty
    // name of the root section), properties named by their keys.

    // Shows the record in the sheet and places the splitter. False for a null grid.
    virtual bool toPropertyGrid(wxPropertyGrid* grid);
    // Takes the sheet into the record and applies the settings at once (applySettings); the
    // file is written by save. True without doing anything while the store is read-only; false
    // for a null grid.
    virtual bool fromPropertyGrid(wxPropertyGrid* grid);
    // Builds the four categories with their fourteen properties, each showing the file's
    // default; every property disabled while the store is read-only. Nothing for a null grid.
    virtual void setupPropertyGrid(wxPropertyGrid* grid);
    // The bodies of toPropertyGrid and fromPropertyGrid for one property; `value` is not used.
    void valueToProperty(wxPGProperty* property, wxString section, wxString key, wxVariant value);
    void valueFromProperty(wxPGProperty* property, wxString section, wxString key, wxVariant value);

    // Hands the settings that take effect at once to the article list store (its write
    // protection; the store is created and loaded if it does not exist yet) and to the
    // toolkit's tooltips.
    void applySettings();

    // The configured directories made absolute: a value that begins with "." or contains ".."
    // is resolved against the current working directory, any other value (the empty one too)
    // is returned unchanged. Computed anew from the record at every call.
    std::wstring getArchiveDirectory() const;
    std::wstring getCompanyDirectory() const;
    std::wstring getExternalDirectory() const;
    std::wstring getInternalDirectory() const;
    std::wstring getUserDirectory() const;

    static std::wstring getProgramDirectory();
    static std::wstring getWorkingDirectory();
    // True when the working directory and the program directory are the same text (compared
    // exactly, case-sensitive).
    static bool isWorkingInProgramDirectory();

    // Shows the directory in the desktop's file manager; a missing directory or a failed start
    // is reported in a "Fehler" message and gives false.
    static bool exploreDirectory(const std::wstring& path);

    // The file form of the separator: "\t" (backslash, t) for the tab character, else the
    // character itself. The character with code 0 (an empty value in the file) is written as
    // the empty value.
    static std::wstring separatorToText(wchar_t separator);
    // The separator of a file or sheet text: the tab character for "\t", else the text's first
    // character; the empty text gives the character with code 0.
    static wchar_t separatorFromText(const std::wstring& text);

    // Full path of "Zorvel.cfg"; fixed at construction.
    std::wstring sPath_;
    // The record; owned, exists for the whole life of the store. Other parts read it directly.
    DataProgram* oData_;
};

} // namespace Zorvel
