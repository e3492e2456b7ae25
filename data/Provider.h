#pragma once
// Base of every file-backed settings store. A store owns one document (an INI document or a
// CSV table), three flags and the record(s) its subclass adds; panels and dialogs reach every
// store through the virtual operations below.
//
// A store whose file exists but could not be read (no permission, too large, a directory or a
// named pipe at its name, a link that leads nowhere, an I/O error) never writes that file: its
// record then holds the defaults of a missing file, and writing them would put them over the
// user's data. It remembers the file until a later read of it succeeds; meanwhile save refuses,
// ensureFile does not count the file as missing, and no document is made from the record.
//
// An edit reaches the record only for good once its file is written: a dialog keeps the store's
// state (keepState) before it takes the edit into the record and puts it back when the write
// fails, so the record and the document stay as the file holds them.
//
// The protected helpers hold the steps that every store's ensureFile, load and save share, so
// a concrete store only supplies its path, its message subject and how its record maps to the
// document:
//
//     bool ProviderPrint::ensureFile() { return ensureFileBySaving(sPath_, L"Die Druckerkonfiguration"); }
//     bool ProviderPrint::load()  { return loadIni(sPath_, [this](Tuvrin::INI& ini) { ...read keys... }); }
//     bool ProviderPrint::save()  { return saveIni(sPath_, [this](Tuvrin::INI& ini) { ...set keys... }); }
#include "data/PropertyCheck.h"

#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>
#include <wx/variant.h>

class wxColour;
class wxPGProperty;
class wxPropertyGridEvent;
class wxWindow;

namespace Tuvrin {
class CSVw;
class INI;
} // namespace Tuvrin

namespace Zorvel {

class Provider {
public:
    // The kind of document the store keeps.
    enum Type : std::uint32_t { UNKNOWN = 0, CSV = 1, INI = 2 };

    // Receives (property, section, key, value): the section is the name of the property's
    // category, the key the property's own name.
    using PropertyFunction = std::function<void(wxPGProperty*, wxString, wxString, wxVariant)>;

    // Creates the document of the kind (an empty INI document or a CSV table with default
    // options); any other kind creates none. A store with a settings sheet gives the rules that
    // check the sheet's edits (see validateProperty).
    explicit Provider(const Type& type, PropertyRules propertyRules = nullptr);
    virtual ~Provider();
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    // Creates the store's file with its defaults when it is missing. The base has no file and
    // returns true.
    virtual bool ensureFile();
    // Reads the file into the record; false only when an existing file cannot be read.
    virtual bool load() = 0;
    // What puts the store back as it was when keepState was called.
    using Restore = std::function<void()>;
    // Keeps what the store holds in memory, its document and its record, as they are now; the
    // function returned puts them back, as often as it is called. The base keeps the document; a
    // store with a record keeps that too (keepAlong), and a store whose record others show or
    // apply at once lets them take the kept record again. Kept wholesale rather than read back
    // from the file: a file that could not be written may not be readable either, and a read
    // would also create a file that has gone meanwhile.
    virtual Restore keepState();
    virtual void setRestartRequired(const bool& restartRequired);
    virtual bool isRestartRequired();
    // Calls the function once with the property, its (section, key) and a copy of its value;
    // does nothing for a null property, an empty function or a property without parent.
    virtual void dispatchProperty(wxPGProperty* property, PropertyFunction function);
    virtual void setReadOnly(const bool& readOnly);
    virtual bool isReadOnly();
    // Writes the record to the file; true without writing while the store is read-only. False,
    // without writing, while the file is the one that could not be read
    // (see getUnreadableFile).
    virtual bool save() = 0;

    // The file that exists but could not be read at its last read; empty when there is none.
    const std::wstring& getUnreadableFile() const { return sUnreadableFile_; }
    // The text that names the file that could not be read and says that it is not written over.
    std::wstring unreadableFileMessage() const;
    // Its error box; nothing when there is no such file.
    void reportUnreadableFile() const;

    // Checks a wxEVT_PG_CHANGING of the store's settings sheet: hands the event's property to
    // dispatchProperty with validateValue bound to the event.
    virtual void validateProperty(wxPropertyGridEvent& event);
    // The check of one property bound to its event. The event's pending value is checked, not
    // `value` (the property's old one): it must be storable (checkStorable) and pass the store's
    // rules by (section, key). A refusal is vetoed and explained, a warning shown; a value that
    // takes effect only after a restart sets the restart flag.
    void validateValue(wxPropertyGridEvent& event, wxPGProperty* property, wxString section, wxString key,
                       wxVariant value);

    Type getType() const { return eType_; }
    Tuvrin::INI* getIni() const { return oINI_; }
    Tuvrin::CSVw* getCsv() const { return oCSV_; }

    // The block of technical details that ends every validation message. The filter is the
    // text of the pattern that failed, or empty for a check without pattern.
    // Sheet form: section, key and the new value.
    static std::wstring technicalInfo(const wxString& section, const wxString& key, const wxVariant& value,
                                      const std::wstring& filter);
    // Grid form: the cell (zero-based row, then column) and its new text.
    static std::wstring technicalInfo(int row, int column, const wxString& text, const std::wstring& filter);

protected:
    // ensureFile of a store whose default file is what its save writes for a record of
    // defaults: on a missing file warns, then runs load (filling every default) and save.
    bool ensureFileBySaving(const std::wstring& path, const std::wstring& subject);
    // ensureFile of a store whose default file is a fixed text.
    bool ensureFileWithText(const std::wstring& path, const std::wstring& subject, const std::wstring& text);
    // The common ensureFile steps: nothing to do while the file is being created or when
    // anything has its name (isNameTaken); otherwise the warning "<subject> wurde nicht
    // gefunden!...", then createDefault, and the error "<subject> konnte nicht neu erstellt
    // werden!" when that returns false.
    bool ensureFileExists(const std::wstring& path, const std::wstring& subject,
                          const std::function<bool()>& createDefault);

    // load of an INI store: ensureFile (true at once when it fails), then readIni. When the file
    // cannot be read, the document is emptied and readRecord copies it into the record, which so
    // takes the defaults of a missing file (the values a file without any key reads as), never
    // leftovers of an earlier read or the record's construction values; then false.
    bool loadIni(const std::wstring& path, const std::function<void(Tuvrin::INI&)>& readRecord);
    // Reads the document from the path without ever creating the file, traces and notes the
    // outcome (noteRead), false on a failed read (a missing file too) unless the file is being
    // created; then readRecord copies the document into the record.
    bool readIni(const std::wstring& path, const std::function<void(Tuvrin::INI&)>& readRecord);
    // save of an INI store: true at once while read-only, false at once while the path is the
    // unreadable file (refusesToOverwrite); otherwise sets the root key "Programm" to the
    // program banner, lets writeRecord set every key, writes the document to the path and
    // traces the outcome.
    bool saveIni(const std::wstring& path, const std::function<void(Tuvrin::INI&)>& writeRecord);

    // keepState of a store whose record is one value: the document (the base's keepState) and a
    // copy of the record, put back by assignment, so whoever holds the record keeps holding it.
    template <typename Record>
    Restore keepAlong(Record& record)
    {
        return [restoreDocument = Provider::keepState(), &record, kept = record] {
            record = kept;
            restoreDocument();
        };
    }

    // Traces "<operation>(\"<path>\") = OK" or "= FAIL", e.g. operation L"CSV::readFile".
    static void traceFileResult(const std::wstring& operation, const std::wstring& path, bool ok);

    // Takes note of a read of the path: a failed one while anything has the file's name makes it
    // the unreadable file, any other read clears that.
    void noteRead(const std::wstring& path, bool ok);
    // The guard of every save: while the path is the unreadable file, the error box of
    // reportUnreadableFile, a trace line and true (the save writes nothing and fails).
    bool refusesToOverwrite(const std::wstring& path) const;
    // Whether anything has the file's name: a file, a directory, a named pipe, or a symbolic link,
    // even one that leads nowhere.
    static bool isNameTaken(const std::wstring& path);

    Tuvrin::CSVw* oCSV_;
    Tuvrin::INI* oINI_;
    // Set only while ensureFile creates the missing file: load then goes on after a failed
    // read, so the record receives every default.
    bool bIgnoreReadError_;
    bool bRestartRequired_;
    bool bReadOnly_;
    Type eType_;
    // The rules of the store's settings sheet; null for a store without sheet.
    PropertyRules fnPropertyRules_;

private:
    std::wstring sUnreadableFile_;
};

// Background of a list grid row: the window colour for even rows, a lightened light grey for
// odd ones. Needs the system colours taken at start-up.
wxColour getCellColour(const std::uint32_t& row);

} // namespace Zorvel
