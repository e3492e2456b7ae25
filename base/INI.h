#pragma once
// One INI file held in memory and read and written whole. Every ".cfg" file of the program uses
// this format: "[Section]" header lines, "key=value" lines, ";" comment lines, written in
// Windows-1252 with "\r\n" line ends (a file from a Linux tool reads as UTF-8, see
// TextFileEncoding.h).
//
// Reading merges a file into the document: the root section (keys before the first header) and
// every section the file names are emptied and refilled; other sections stay. Writing replaces
// the file by the whole document in sorted order, so comments, blank lines, the file's own order
// and repeated keys do not survive a read followed by a write.
#include "base/Base.h"
#include "base/IniDocument.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tuvrin {

class Directory;

class INI : public Base {
public:
    // A section's keys in the document's order (IniDocument.h).
    using KeyMap = std::map<std::wstring, std::wstring>;

    INI();
    // Binds the document to a file and reads it; a file that cannot be read gives an empty
    // document.
    explicit INI(std::wstring path);

    // Merges the file at sPath_ into the document; false (document unchanged) when the file
    // cannot be opened or read whole, is a directory, is larger than maximumFileSize (Files.h) or
    // too large for the memory as a document, or, read from oDirectory_, is no regular file of its
    // own (a link, a named pipe).
    bool read();
    // Replaces the file at sPath_ by toString(); false when it cannot be written (or oDirectory_
    // is no longer at the path), and then the old file is left as it was.
    bool write();
    // The whole document in file form.
    std::wstring toString() const;
    // toString() with one byte per character (the low 8 bits).
    std::string toNarrowString() const;

    bool hasSection(std::wstring section) const;
    bool hasKey(std::wstring section, std::wstring key) const;
    // False when the section exists already.
    bool addSection(std::wstring section);
    // False when there is no such section.
    bool removeSection(std::wstring section);
    // A copy of the section's keys; empty when there is no such section.
    KeyMap getSection(std::wstring section) const;
    std::vector<std::wstring> getSectionNames() const;

    // The stored value; the default only when the key is missing (stored first when
    // bAutoInsert_ is set). A key present with an empty value gives the empty text.
    std::wstring getString(std::wstring section, std::wstring key, std::wstring defaultValue);
    // A stored text reads as toBool/toInt does: "abc" gives true and 0, not the default.
    bool getBool(std::wstring section, std::wstring key, const bool& defaultValue);
    std::int32_t getInt(std::wstring section, std::wstring key, const std::int32_t& defaultValue);

    void setString(std::wstring section, std::wstring key, std::wstring value);
    void setValue(std::wstring section, std::wstring key, std::wstring value);
    // Narrow texts are widened one character per byte.
    void setValue(std::string section, std::string key, std::string value);
    void set(std::wstring section, std::wstring key, std::wstring value);
    void setBool(std::wstring section, std::wstring key, const bool& value);
    void setInt(std::wstring section, std::wstring key, const std::int32_t& value);

    // When set, getString stores the default of a missing key before returning it.
    bool bAutoInsert_ = false;
    // The document; the section with the empty name is the root section.
    IniDocument oDocument_;
    // The file that read and write use; the owning store sets it before each of them.
    std::wstring sPath_;
    // When set, the directory that holds the file (Directory.h): read() takes the file of the last
    // piece of sPath_ from it, never through a link at that name, and write() writes that file
    // through it (never through the path), only while it is still the directory at sPath_'s
    // directory part. Not owned.
    const Directory* oDirectory_ = nullptr;
};

} // namespace Tuvrin
