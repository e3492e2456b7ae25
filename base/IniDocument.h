#pragma once
// The content of an INI document (INI.h): sections sorted by name, each with its keys sorted,
// both in character code order, unit by unit (the empty root section first, capitals before
// small letters, a name before every longer name that starts with it).
//
// A document read from a file keeps the file's bytes; its names and values view into them and
// are decoded only when asked for (IniText.h), so reading costs little more than the file. Each
// section holds the bytes it was read from, and they go once no section needs them any more.
#include "base/IniText.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tuvrin {

struct IniEntry {
    IniText key;
    IniText value;
};

class IniSection {
public:
    explicit IniSection(IniText name);

    const IniText& name() const { return name_; }
    const std::vector<IniEntry>& entries() const { return entries_; }

    // Where the key is, or would be inserted, looking from `from` on. A caller that goes
    // through keys in their order passes the index behind the last one, and then the key
    // looked for is mostly the very next one.
    struct Place {
        std::size_t index;
        bool found;
    };
    Place locate(std::wstring_view key, std::size_t from = 0) const;
    // The value of the key; nullptr when there is no such key.
    const IniText* find(std::wstring_view key) const;
    // Stores the value of the key, looked for from `from` on (see locate), and gives the index
    // behind it. A value equal to the stored one leaves it as it is, so a document saved
    // unchanged after reading keeps writing the file's own bytes.
    std::size_t set(std::wstring_view key, std::wstring_view value, std::size_t from = 0);

private:
    friend class IniDocument;

    // A section read from a file, its name in the file's spelling; IniDocument::merge fills it.
    IniSection(IniText name, const std::shared_ptr<const std::string>& file, std::size_t expectedKeys);

    IniText name_;
    std::vector<IniEntry> entries_;
    // The bytes that the name, keys and values read view into.
    std::shared_ptr<const std::string> file_;
};

class IniDocument {
public:
    using const_iterator = std::vector<IniSection>::const_iterator;

    const_iterator begin() const { return sections_.begin(); }
    const_iterator end() const { return sections_.end(); }
    std::size_t size() const { return sections_.size(); }

    const IniSection* find(std::wstring_view name) const;
    IniSection* find(std::wstring_view name);
    // The section of that name, added empty when there is none.
    IniSection& section(std::wstring_view name);
    // False when the section exists already.
    bool add(std::wstring_view name);
    // False when there is no such section.
    bool remove(std::wstring_view name);
    void clear() { sections_.clear(); }

    // Merges the bytes of a file: the root section (keys before the first header) and every
    // section the file names are emptied and refilled; other sections stay. A file out of order
    // is sorted once at the end, so it costs little more than a sorted one. Should memory run out
    // (std::bad_alloc), the document stays as it was.
    void merge(std::string file);

    // The document in file form, in Windows-1252 bytes or in wide characters.
    std::string bytes() const;
    std::wstring text() const;

private:
    template <typename Name>
    std::vector<IniSection>::iterator lowerBound(const Name& name);
    // Puts the sections read, sorted and each name once, in place of those of the same names.
    void adopt(std::vector<IniSection> read);
    template <typename Char>
    std::basic_string<Char> documentText() const;

    std::vector<IniSection> sections_;
};

} // namespace Tuvrin
