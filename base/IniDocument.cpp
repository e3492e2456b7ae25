#include "base/IniDocument.h"

#include "base/Strings.h"
#include "base/TextFileEncoding.h"

#include <algorithm>
#include <iterator>

namespace Tuvrin {

namespace {

// "[name]" gives name. The first and last characters go whatever they are, so a header without
// its closing bracket loses the name's last character and "[" alone names the root section.
IniText headerName(std::string_view line, const TextFileEncoding& encoding, bool oneLine)
{
    const std::string_view header = trimView(line);
    // "[" and an ASCII last byte are one character each in both encodings a file may have.
    if (header.size() >= 2 && static_cast<unsigned char>(header.back()) < 0x80)
        return IniText::nameFromFile(header.substr(1, header.size() - 2), encoding, oneLine);
    std::wstring name = encoding.decode(header);
    if (name.size() < 2)
        return {};
    name.pop_back();
    name.erase(0, 1);
    return IniText(std::move(name));
}

// Whether no name or value of the text can hold a line break or NUL character: a carriage
// return that ends a line is white space that trimming cuts off every piece, any other stays in
// its piece. A piece of a UTF-8 text decodes as such a character only from such a byte.
bool piecesAreOneLine(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return false;
    for (auto cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
        if (cr + 1 < text.size() && text[cr + 1] != '\n')
            return false;
    }
    return true;
}

// Turns each stretch of the list that runs backwards (strictly, so that it holds no name twice)
// round in place: a file written in reverse order is then in order without sorting, and what
// stays to sort keeps the file's order of equal names.
template <typename Item, typename Compare>
void turnBackwardRuns(std::vector<Item>& items, Compare compare)
{
    const auto notBackwards = [&compare](const Item& a, const Item& b) { return compare(a, b) <= 0; };
    for (auto run = items.begin(); run != items.end();) {
        auto end = std::adjacent_find(run, items.end(), notBackwards);
        if (end != items.end())
            ++end;
        std::reverse(run, end);
        run = end;
    }
}

// Sorts the list by name (`compare` tells the order of two items as IniText::compare does) and
// keeps of each name only the item that came last: what a file says last wins. A sorted list, as
// every file we wrote gives, is only looked at.
template <typename Item, typename Compare>
void sortKeepingLast(std::vector<Item>& items, Compare compare)
{
    const auto notBefore = [&compare](const Item& a, const Item& b) { return compare(a, b) >= 0; };
    const auto isSorted = [&] { return std::adjacent_find(items.begin(), items.end(), notBefore) == items.end(); };
    if (isSorted())
        return;
    turnBackwardRuns(items, compare);
    if (isSorted())
        return;
    std::stable_sort(items.begin(), items.end(), [&compare](const Item& a, const Item& b) { return compare(a, b) < 0; });
    // Backwards, the last of each name comes first, which is the one std::unique keeps.
    const auto sameName = [&compare](const Item& a, const Item& b) { return compare(a, b) == 0; };
    items.erase(items.begin(), std::unique(items.rbegin(), items.rend(), sameName).base());
}

int compareKeys(const IniEntry& a, const IniEntry& b)
{
    return a.key.compare(b.key);
}

int compareNames(const IniSection& a, const IniSection& b)
{
    return a.name().compare(b.name());
}

} // namespace

IniSection::IniSection(IniText name)
    : name_(std::move(name))
{
}

IniSection::Place IniSection::locate(std::wstring_view key, std::size_t from) const
{
    if (from < entries_.size()) {
        if (const int order = entries_[from].key.compare(key); order >= 0)
            return {from, order == 0};
        ++from;
    }
    const auto found = std::lower_bound(entries_.begin() + static_cast<std::ptrdiff_t>(from), entries_.end(), key,
                                        [](const IniEntry& entry, std::wstring_view k) { return entry.key.compare(k) < 0; });
    return {static_cast<std::size_t>(found - entries_.begin()), found != entries_.end() && found->key.compare(key) == 0};
}

const IniText* IniSection::find(std::wstring_view key) const
{
    const Place place = locate(key);
    return place.found ? &entries_[place.index].value : nullptr;
}

std::size_t IniSection::set(std::wstring_view key, std::wstring_view value, std::size_t from)
{
    const Place place = locate(key, from);
    if (!place.found)
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place.index),
                        IniEntry{IniText(std::wstring(key)), IniText(std::wstring(value))});
    else if (!entries_[place.index].value.equals(value))
        entries_[place.index].value = IniText(std::wstring(value));
    return place.index + 1;
}

IniSection::IniSection(IniText name, const std::shared_ptr<const std::string>& file, std::size_t expectedKeys)
    : name_(std::move(name))
    , file_(file)
{
    entries_.reserve(expectedKeys);
}

template <typename Name>
std::vector<IniSection>::iterator IniDocument::lowerBound(const Name& name)
{
    return std::lower_bound(sections_.begin(), sections_.end(), name,
                            [](const IniSection& section, const Name& n) { return section.name().compare(n) < 0; });
}

const IniSection* IniDocument::find(std::wstring_view name) const
{
    return const_cast<IniDocument*>(this)->find(name);
}

IniSection* IniDocument::find(std::wstring_view name)
{
    const auto found = lowerBound(name);
    return found != sections_.end() && found->name().compare(name) == 0 ? &*found : nullptr;
}

IniSection& IniDocument::section(std::wstring_view name)
{
    const auto found = lowerBound(name);
    if (found != sections_.end() && found->name().compare(name) == 0)
        return *found;
    return *sections_.emplace(found, IniText(std::wstring(name)));
}

bool IniDocument::add(std::wstring_view name)
{
    const std::size_t before = sections_.size();
    section(name);
    return sections_.size() != before;
}

bool IniDocument::remove(std::wstring_view name)
{
    const auto found = lowerBound(name);
    if (found == sections_.end() || found->name().compare(name) != 0)
        return false;
    sections_.erase(found);
    return true;
}

void IniDocument::adopt(std::vector<IniSection> read)
{
    if (sections_.empty()) {
        sections_ = std::move(read);
        return;
    }
    // Both lists are sorted: one pass through them, and only the room is asked for, so that the
    // document stays as it was should there be none.
    std::vector<IniSection> merged;
    merged.reserve(sections_.size() + read.size());
    auto kept = sections_.begin();
    for (IniSection& section : read) {
        for (; kept != sections_.end() && kept->name().compare(section.name()) < 0; ++kept)
            merged.push_back(std::move(*kept));
        if (kept != sections_.end() && kept->name().compare(section.name()) == 0)
            ++kept;
        merged.push_back(std::move(section));
    }
    std::move(kept, sections_.end(), std::back_inserter(merged));
    sections_ = std::move(merged);
}

// The file's bytes are parsed as they are and only names are decoded, and those only when they
// are not ASCII.
void IniDocument::merge(std::string bytes)
{
    const auto file = std::make_shared<const std::string>(std::move(bytes));
    const TextFileEncoding encoding(*file);
    const std::string_view text = encoding.text();
    const bool oneLine = piecesAreOneLine(text);
    // Everything read is kept in the file's order and sorted once at the end: putting each name
    // in its place at once would move all behind it, for every key of a file out of order.
    std::vector<IniSection> read;
    read.push_back(IniSection(IniText(), file, 0));
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;

        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // Sections of a file mostly have the same keys: room for as many as the last one had.
            const std::size_t expectedKeys = read.back().entries_.size();
            read.push_back(IniSection(headerName(line, encoding, oneLine), file, expectedKeys));
            continue;
        }
        // Trimmed on the bytes: the white space cut is ASCII, the same byte in both encodings a
        // file may have.
        const auto equals = line.find('=');
        if (equals != std::string_view::npos)
            read.back().entries_.push_back({IniText::nameFromFile(trimView(line.substr(0, equals)), encoding, oneLine),
                                            IniText::fromFile(trimView(line.substr(equals + 1)), encoding, oneLine)});
    }
    for (IniSection& section : read)
        sortKeepingLast(section.entries_, compareKeys);
    // A section named twice keeps the keys of its last header alone, as each header empties it.
    sortKeepingLast(read, compareNames);
    adopt(std::move(read));
}

// Measured first and then written in place; a piece of a file may turn out shorter than its
// bytes, so the text is cut to what was written.
template <typename Char>
std::basic_string<Char> IniDocument::documentText() const
{
    std::size_t size = 0;
    for (const IniSection& section : sections_) {
        if (!section.name().empty())
            size += section.name().sizeBound() + 6; // "\r\n[" and "]\r\n"
        for (const IniEntry& entry : section.entries())
            size += entry.key.sizeBound() + entry.value.sizeBound() + 3; // "=" and "\r\n"
    }
    std::basic_string<Char> out(size, Char());
    Char* cursor = out.data();
    const auto ascii = [&cursor](std::string_view text) { cursor = std::copy(text.begin(), text.end(), cursor); };
    for (const IniSection& section : sections_) {
        if (!section.name().empty()) {
            ascii("\r\n[");
            cursor = section.name().write(cursor);
            ascii("]\r\n");
        }
        for (const IniEntry& entry : section.entries()) {
            cursor = entry.key.write(cursor);
            ascii("=");
            cursor = entry.value.write(cursor);
            ascii("\r\n");
        }
    }
    out.resize(static_cast<std::size_t>(cursor - out.data()));
    return out;
}

std::string IniDocument::bytes() const
{
    return documentText<char>();
}

std::wstring IniDocument::text() const
{
    return documentText<wchar_t>();
}

} // namespace Tuvrin
