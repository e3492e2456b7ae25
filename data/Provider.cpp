/*
 * Keeps a store's record in step with an INI or CSV document and checks edits made on its settings
 * sheet. Loading an INI file first gives ensureFile the chance to create a missing one, then reads
 * the document and hands it to the store's callback, which fills the record; saving runs the other
 * way. A failed read of a name that exists is remembered in sUnreadableFile_, and saving to that
 * path is refused until another read replaces or clears the mark. An edit goes from the event
 * through dispatchProperty to the rules, and its outcome can raise the restart flag.
 */
#include "data/Provider.h"

#include "base/CSV.h"
#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/INI.h"
#include "base/Trace.h"
#include "data/ProjectInfo.h"
#include "data/SystemColours.h"
#include "guilib/MessageBox.h"

#include <wx/colour.h>
#include <wx/propgrid/propgrid.h>

namespace Zorvel {

// Creates only the document object that fits the type and leaves the other pointer null; loadIni
// and saveIni therefore need a store built with type INI.
Provider::Provider(const Type& type, PropertyRules propertyRules)
    : oCSV_(type == CSV ? new Tuvrin::CSVw() : nullptr)
    , oINI_(type == INI ? new Tuvrin::INI() : nullptr)
    , bIgnoreReadError_(false)
    , bRestartRequired_(false)
    , bReadOnly_(false)
    , eType_(type)
    , fnPropertyRules_(propertyRules)
{
}

Provider::~Provider()
{
    delete oCSV_;
    oCSV_ = nullptr;
    delete oINI_;
    oINI_ = nullptr;
}

bool Provider::ensureFile()
{
    return true;
}

void Provider::setRestartRequired(const bool& restartRequired)
{
    bRestartRequired_ = restartRequired;
}

bool Provider::isRestartRequired()
{
    return bRestartRequired_;
}

// The parent's name serves as the section, so a property without a parent is passed over, as are a
// null property and an empty function.
void Provider::dispatchProperty(wxPGProperty* property, PropertyFunction function)
{
    if (!property || !function || !property->GetParent())
        return;
    function(property, property->GetParent()->GetName(), property->GetName(), property->GetValue());
}

void Provider::validateProperty(wxPropertyGridEvent& event)
{
    dispatchProperty(event.GetProperty(),
                     [this, &event](wxPGProperty* property, wxString section, wxString key, wxVariant value) {
                         validateValue(event, property, section, key, value);
                     });
}

void Provider::validateValue(wxPropertyGridEvent& event, wxPGProperty* /*property*/, wxString section, wxString key,
                             wxVariant /*value*/)
{
    // The pending text comes from the event, as the value handed in is the one the property still
    // holds. The flag is only raised here: an edit that needs no restart must not cancel what an
    // earlier one asked for.
    if (checkPendingValue(event, section, key, fnPropertyRules_).bRestartRequired_)
        bRestartRequired_ = true;
}

void Provider::setReadOnly(const bool& readOnly)
{
    bReadOnly_ = readOnly;
}

bool Provider::isReadOnly()
{
    return bReadOnly_;
}

namespace {

std::wstring filterLine(const std::wstring& filter)
{
    return filter.empty() ? std::wstring() : Tuvrin::format(L"\n    Filter = %s", filter.c_str());
}

} // namespace

std::wstring Provider::technicalInfo(const wxString& section, const wxString& key, const wxVariant& value,
                                     const std::wstring& filter)
{
    const std::wstring valueText = value.IsNull() ? std::wstring() : value.GetString().ToStdWstring();
    return L"\n\nTechnische Informationen:" +
           Tuvrin::format(L"\n    Section = \"%s\"", section.ToStdWstring().c_str()) +
           Tuvrin::format(L"\n    Key = \"%s\"", key.ToStdWstring().c_str()) +
           Tuvrin::format(L"\n    Value = \"%s\"", valueText.c_str()) + filterLine(filter);
}

std::wstring Provider::technicalInfo(int row, int column, const wxString& text, const std::wstring& filter)
{
    return L"\n\nTechnische Informationen:" + Tuvrin::format(L"\n    Grid @ %dx%d", row, column) +
           Tuvrin::format(L"\n    Value = \"%s\"", text.ToStdWstring().c_str()) + filterLine(filter);
}

// Copies the document's contents at the time of the call; the returned function puts that copy
// back. It refers to this store, so it must not run after the store is gone, and it does not reset
// the record.
Provider::Restore Provider::keepState()
{
    if (oINI_)
        return [this, document = oINI_->oDocument_] { oINI_->oDocument_ = document; };
    if (oCSV_)
        return [this, rows = oCSV_->oRows_] { oCSV_->oRows_ = rows; };
    return [] {};
}

bool Provider::ensureFileBySaving(const std::wstring& path, const std::wstring& subject)
{
    return ensureFileExists(path, subject, [this] {
        load(); // fills the record with every default while bIgnoreReadError_ is set
        return save();
    });
}

bool Provider::ensureFileWithText(const std::wstring& path, const std::wstring& subject, const std::wstring& text)
{
    // A store that reads its file from a directory held (INI.h) makes it there, never through the path.
    const Tuvrin::Directory* held = oINI_ ? oINI_->oDirectory_ : nullptr;
    return ensureFileExists(path, subject, [&] {
        return held ? held->writeTextFile(Tuvrin::fileNameOf(path), text) : Tuvrin::writeTextFile(path, text);
    });
}

bool Provider::ensureFileExists(const std::wstring& path, const std::wstring& subject,
                                const std::function<bool()>& createDefault)
{
    // A name held by what cannot be read (a directory, a link that leads nowhere) is no missing
    // file: the defaults would take its place.
    if (bIgnoreReadError_ || isNameTaken(path))
        return true;
    // Set before the defaults are made, for two reasons: an ensureFile call nested in
    // createDefault returns at once instead of announcing the file again, and readIni fills the
    // record although there is nothing to read yet.
    bIgnoreReadError_ = true;
    showMessage(subject + L" wurde nicht gefunden!\nDiese wird nun neu erstellt...", MessageKind::Warning);
    const bool created = createDefault();
    if (!created)
        showMessage(subject + L" konnte nicht neu erstellt werden!", MessageKind::Error);
    bIgnoreReadError_ = false;
    return created;
}

bool Provider::loadIni(const std::wstring& path, const std::function<void(Tuvrin::INI&)>& readRecord)
{
    if (!ensureFile())
        return true; // reported by ensureFile; the record keeps its values
    if (readIni(path, readRecord))
        return true;
    // Neither what an earlier read left nor the record's construction values: those of a file
    // without any key, as the settings sheet shows them.
    oINI_->oDocument_.clear();
    readRecord(*oINI_);
    return false;
}

bool Provider::readIni(const std::wstring& path, const std::function<void(Tuvrin::INI&)>& readRecord)
{
    oINI_->sPath_ = path;
    const bool ok = oINI_->read();
    traceFileResult(L"INI::read", path, ok);
    // Noted before the early return, so that a failed read still guards the file against the next
    // save.
    noteRead(path, ok);
    if (!ok && !bIgnoreReadError_)
        return false;
    readRecord(*oINI_);
    return true;
}

bool Provider::saveIni(const std::wstring& path, const std::function<void(Tuvrin::INI&)>& writeRecord)
{
    if (bReadOnly_)
        return true;
    if (refusesToOverwrite(path))
        return false;
    oINI_->setString(L"", L"Programm", programBanner);
    writeRecord(*oINI_);
    oINI_->sPath_ = path;
    const bool ok = oINI_->write();
    traceFileResult(L"INI::write", path, ok);
    return ok;
}

void Provider::traceFileResult(const std::wstring& operation, const std::wstring& path, bool ok)
{
    Tuvrin::debugPrintf(L"%s(\"%s\") = %s\n", operation.c_str(), path.c_str(), ok ? L"OK" : L"FAIL");
}

void Provider::noteRead(const std::wstring& path, bool ok)
{
    // A missing file clears the mark, since saving would destroy nothing; a file that exists but
    // fails to read sets it.
    if (!ok && isNameTaken(path))
        sUnreadableFile_ = path;
    else
        sUnreadableFile_.clear();
}

std::wstring Provider::unreadableFileMessage() const
{
    return L"Die Datei konnte nicht gelesen werden und wird daher nicht überschrieben!\n\nDatei: " + sUnreadableFile_;
}

void Provider::reportUnreadableFile() const
{
    if (!sUnreadableFile_.empty())
        showMessage(unreadableFileMessage(), MessageKind::Error);
}

bool Provider::refusesToOverwrite(const std::wstring& path) const
{
    // The paths are compared as text, so a store must spell its path alike for reading and saving.
    if (sUnreadableFile_.empty() || path != sUnreadableFile_)
        return false;
    Tuvrin::debugPrintf(L"Not written, as it could not be read: \"%s\"\n", path.c_str());
    reportUnreadableFile();
    return true;
}

bool Provider::isNameTaken(const std::wstring& path)
{
    return Tuvrin::isSymbolicLink(path) || Tuvrin::fileExists(path) || Tuvrin::directoryExists(path);
}

wxColour getCellColour(const std::uint32_t& row)
{
    // Rows 1, 3, 5 get the grey, rows 0, 2, 4 the window colour. A lightness of 191 moves each
    // channel 91 percent of the way to white, so 192 becomes about 249.
    if (row % 2 == 1)
        return wxColour(192, 192, 192).ChangeLightness(191); // the stock light grey, brightened
    return systemWindowColour;
}

} // namespace Zorvel
