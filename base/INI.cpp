#include "base/INI.h"

#include "base/Convert.h"
#include "base/Cp1252Codec.h"
#include "base/Files.h"
#include "base/Strings.h"
#include "base/TextFileEncoding.h"

#include <algorithm>

namespace Tuvrin {

namespace {

// "[name]" gives name. The first and last characters go whatever they are, so a header without
// its closing bracket loses the name's last character and "[" alone names the root section.
std::wstring headerName(std::string_view line, const TextFileEncoding& encoding)
{
    std::wstring header = encoding.decode(trimView(line));
    if (header.size() < 2)
        return {};
    header.pop_back();
    header.erase(0, 1);
    return header;
}

// Stores a key of the section being read. Files we wrote are sorted, so a key usually belongs
// behind the last one and takes the end of the map as a hint instead of a search.
void storeKey(INI::KeyMap& section, std::wstring key, std::wstring value)
{
    if (section.empty() || section.rbegin()->first < key)
        section.emplace_hint(section.end(), std::move(key), std::move(value));
    else
        section.insert_or_assign(std::move(key), std::move(value));
}

// A line break inside a name or value would turn the rest of it into further keys or sections
// on the next read, and a NUL character would end the written file there: each becomes a blank.
template <typename Char>
Char* blankLineBreaks(Char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] == Char('\r') || text[i] == Char('\n') || text[i] == Char('\0'))
            text[i] = Char(' ');
    }
    return text + size;
}

wchar_t* copyOnOneLine(const std::wstring& text, wchar_t* out)
{
    std::copy(text.begin(), text.end(), out);
    return blankLineBreaks(out, text.size());
}

// The same as the file holds it: in Windows-1252, where these three characters are the same
// bytes and no other character becomes one of them.
char* copyOnOneLine(const std::wstring& text, char* out)
{
    encodeCp1252(text, out);
    return blankLineBreaks(out, text.size());
}

// The document in file form, one character per character of its names, keys and values:
// measured first and then written in place.
template <typename Char>
std::basic_string<Char> documentText(const INI::SectionMap& sections)
{
    std::size_t size = 0;
    for (const auto& [name, keys] : sections) {
        if (!name.empty())
            size += name.size() + 6; // "\r\n[" and "]\r\n"
        for (const auto& [key, value] : keys)
            size += key.size() + value.size() + 3; // "=" and "\r\n"
    }
    std::basic_string<Char> out(size, Char());
    Char* cursor = out.data();
    const auto ascii = [&cursor](std::string_view text) { cursor = std::copy(text.begin(), text.end(), cursor); };
    for (const auto& [name, keys] : sections) {
        if (!name.empty()) {
            ascii("\r\n[");
            cursor = copyOnOneLine(name, cursor);
            ascii("]\r\n");
        }
        for (const auto& [key, value] : keys) {
            cursor = copyOnOneLine(key, cursor);
            ascii("=");
            cursor = copyOnOneLine(value, cursor);
            ascii("\r\n");
        }
    }
    return out;
}

} // namespace

INI::INI() = default;

INI::INI(std::wstring path)
    : sPath_(std::move(path))
{
    read();
}

// The file's bytes are parsed as they are and only names and values are decoded, so reading
// needs little more memory than the file itself besides the document.
bool INI::read()
{
    std::string bytes;
    if (!readFileBytes(sPath_, bytes))
        return false;
    parse(bytes);
    return true;
}

void INI::parse(std::string_view file)
{
    const TextFileEncoding encoding(file);
    const std::string_view text = encoding.text();
    KeyMap* current = &oSections_[std::wstring()];
    current->clear();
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
            current = &oSections_[headerName(line, encoding)];
            current->clear();
            continue;
        }
        // Trimmed on the bytes: the white space cut is ASCII, the same byte in both encodings a
        // file may have.
        const auto equals = line.find('=');
        if (equals != std::string_view::npos)
            storeKey(*current, encoding.decode(trimView(line.substr(0, equals))),
                     encoding.decode(trimView(line.substr(equals + 1))));
    }
}

bool INI::write()
{
    // The bytes straight away: what writeTextFile makes of toString(), without the wide text.
    return writeFile(sPath_, documentText<char>(oSections_));
}

std::wstring INI::toString() const
{
    return documentText<wchar_t>(oSections_);
}

std::string INI::toNarrowString() const
{
    return Tuvrin::toString(toString());
}

bool INI::hasSection(std::wstring section) const
{
    return oSections_.count(section) != 0;
}

bool INI::hasKey(std::wstring section, std::wstring key) const
{
    const auto found = oSections_.find(section);
    return found != oSections_.end() && found->second.count(key) != 0;
}

bool INI::addSection(std::wstring section)
{
    return oSections_.try_emplace(std::move(section)).second;
}

bool INI::removeSection(std::wstring section)
{
    return oSections_.erase(section) != 0;
}

INI::KeyMap INI::getSection(std::wstring section) const
{
    const auto found = oSections_.find(section);
    return found != oSections_.end() ? found->second : KeyMap();
}

std::vector<std::wstring> INI::getSectionNames() const
{
    std::vector<std::wstring> names;
    names.reserve(oSections_.size());
    for (const auto& section : oSections_)
        names.push_back(section.first);
    return names;
}

std::wstring INI::getString(std::wstring section, std::wstring key, std::wstring defaultValue)
{
    const auto found = oSections_.find(section);
    if (found != oSections_.end()) {
        const auto value = found->second.find(key);
        if (value != found->second.end())
            return value->second;
    }
    if (bAutoInsert_)
        setString(std::move(section), std::move(key), defaultValue);
    return defaultValue;
}

bool INI::getBool(std::wstring section, std::wstring key, const bool& defaultValue)
{
    return toBool(getString(std::move(section), std::move(key), toWString(defaultValue)));
}

std::int32_t INI::getInt(std::wstring section, std::wstring key, const std::int32_t& defaultValue)
{
    return toInt(getString(std::move(section), std::move(key), decimalText(defaultValue)));
}

void INI::setString(std::wstring section, std::wstring key, std::wstring value)
{
    oSections_[std::move(section)][std::move(key)] = std::move(value);
}

void INI::setValue(std::wstring section, std::wstring key, std::wstring value)
{
    setString(std::move(section), std::move(key), std::move(value));
}

void INI::setValue(std::string section, std::string key, std::string value)
{
    setValue(toWString(std::move(section)), toWString(std::move(key)), toWString(std::move(value)));
}

void INI::set(std::wstring section, std::wstring key, std::wstring value)
{
    setValue(std::move(section), std::move(key), std::move(value));
}

void INI::setBool(std::wstring section, std::wstring key, const bool& value)
{
    setString(std::move(section), std::move(key), toWString(value));
}

void INI::setInt(std::wstring section, std::wstring key, const std::int32_t& value)
{
    setString(std::move(section), std::move(key), decimalText(value));
}

} // namespace Tuvrin
