#include "base/INI.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/Strings.h"

#include <new>

namespace Tuvrin {

INI::INI() = default;

INI::INI(std::wstring path)
    : sPath_(std::move(path))
{
    read();
}

bool INI::read()
{
    std::string bytes;
    const bool read = oDirectory_ ? oDirectory_->readFileBytes(fileNameOf(sPath_), bytes) == Directory::ReadResult::Read
                                  : readFileBytes(sPath_, bytes);
    if (!read)
        return false;
    // A file may hold more names than there is memory for, although its bytes fit: it is not
    // read, as any other file that cannot be read.
    try {
        oDocument_.merge(std::move(bytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool INI::write()
{
    // The bytes straight away: what writeTextFile makes of toString(), without the wide text.
    if (!oDirectory_)
        return writeFile(sPath_, oDocument_.bytes());
    // A directory held is written through its descriptor, never through the path, which another
    // program may have made lead elsewhere meanwhile; and only while it is still the one at the
    // path, so that no store writes into a folder that the user no longer finds there.
    return oDirectory_->isAt(directoryOf(sPath_)) && oDirectory_->writeFile(fileNameOf(sPath_), oDocument_.bytes());
}

std::wstring INI::toString() const
{
    return oDocument_.text();
}

std::string INI::toNarrowString() const
{
    return Tuvrin::toString(toString());
}

bool INI::hasSection(std::wstring section) const
{
    return oDocument_.find(section) != nullptr;
}

bool INI::hasKey(std::wstring section, std::wstring key) const
{
    const IniSection* found = oDocument_.find(section);
    return found && found->find(key);
}

bool INI::addSection(std::wstring section)
{
    return oDocument_.add(section);
}

bool INI::removeSection(std::wstring section)
{
    return oDocument_.remove(section);
}

INI::KeyMap INI::getSection(std::wstring section) const
{
    KeyMap keys;
    if (const IniSection* found = oDocument_.find(section)) {
        for (const IniEntry& entry : found->entries())
            keys.emplace_hint(keys.end(), entry.key.text(), entry.value.text());
    }
    return keys;
}

std::vector<std::wstring> INI::getSectionNames() const
{
    std::vector<std::wstring> names;
    names.reserve(oDocument_.size());
    for (const IniSection& section : oDocument_)
        names.push_back(section.name().text());
    return names;
}

std::wstring INI::getString(std::wstring section, std::wstring key, std::wstring defaultValue)
{
    if (const IniSection* found = oDocument_.find(section)) {
        if (const IniText* value = found->find(key))
            return value->text();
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
    oDocument_.section(section).set(key, value);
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
