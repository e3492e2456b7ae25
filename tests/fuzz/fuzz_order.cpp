// Feeds arbitrary bytes to the order layer, the two ways it reads files a user may have edited:
// as an order data file (its root keys, position sections and periods) and as a work protocol
// (the time stamps the time capture pairs into periods).
//
// The data file: loading ends; a successful load gives positions numbered 0, 1, 2, ... (at most
// 100), each period with a begin and an end that hold neither "-" nor "|"; saving keeps every
// number, flag and period (but one with a blank begin or end); and saving the file read back
// again and again settles.
// The protocol: the stamps found are exactly those that a plain scan of the text finds.
//
// This target links the order library (and the data library below it); no application object
// exists, so no store but the one tested is made.
#include "base/Files.h"
#include "base/GermanLocale.h"
#include "base/Trace.h"
#include "guilib/MessageBox.h"
#include "orders/DataOrder.h"
#include "orders/ProtocolTimes.h"
#include "orders/ProviderOrder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// One scratch order directory per process, on a tmpfs when there is one; removed at exit.
struct ScratchOrder {
    ScratchOrder()
    {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        directory = base / ("zorvel-fuzz-order-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
    }
    ~ScratchOrder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    std::wstring file(const wchar_t* name) const { return (directory / name).wstring(); }

    std::filesystem::path directory;
};

void writeBytes(const std::wstring& path, const uint8_t* data, size_t size)
{
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string readBytes(const std::wstring& path)
{
    std::string bytes;
    if (!Tuvrin::readFileBytes(path, bytes))
        std::abort();
    return bytes;
}

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The stamps as described: search the first "hh:mm" that begins the remaining text or follows
// a line feed in it, take it, go on behind it.
std::vector<std::wstring> plainStamps(const std::wstring& text)
{
    std::vector<std::wstring> stamps;
    std::size_t remainder = 0;
    for (std::size_t at = 0; at + 5 <= text.size(); ++at) {
        const bool lineStart = at == remainder || text[at - 1] == L'\n';
        if (lineStart && isDigit(text[at]) && isDigit(text[at + 1]) && text[at + 2] == L':' &&
            isDigit(text[at + 3]) && isDigit(text[at + 4])) {
            stamps.push_back(text.substr(at, 5));
            remainder = at + 5;
            at += 4;
        }
    }
    return stamps;
}

void checkProtocol(const ScratchOrder& order, const uint8_t* data, size_t size)
{
    const std::wstring path = order.file(L"0100.txt");
    writeBytes(path, data, size);
    const std::wstring text = Tuvrin::readTextFile(path);
    if (Zorvel::extractTimes(text) != plainStamps(text))
        std::abort();
}

void checkRecord(const Zorvel::DataOrder& record)
{
    if (record.oPositions_.size() > Zorvel::DataOrder::maxPositions)
        std::abort();
    std::uint32_t index = 0;
    for (const auto& position : record.oPositions_) {
        if (!position || position->uIndex_ != index++)
            std::abort();
        for (const auto& [begin, end] : position->Zeitraeume) {
            if (begin.empty() || end.empty() || begin.find_first_of(L"-|") != std::wstring::npos ||
                end.find_first_of(L"-|") != std::wstring::npos)
                std::abort();
        }
    }
}

// Blank as the file holds it: the writer puts NUL characters and line breaks as blanks.
bool hasNonBlank(const std::wstring& text)
{
    constexpr std::wstring_view blanks(L" \t\n\v\f\r\0", 7);
    return text.find_first_not_of(blanks) != std::wstring::npos;
}

// What saving must keep of a record: the issuer and every position's numbers, flags and
// periods. Texts may change: the writer puts a line break inside a value on one line, and the
// reader trims the blanks around each value, so a period whose begin or end is blank (no time
// at all) may go.
std::wstring keptFields(const Zorvel::DataOrder& record)
{
    std::wstring kept = std::to_wstring(record.Aussteller);
    for (const auto& position : record.oPositions_) {
        kept += L"|" + position->Menge.formatFixedPoint(L"%0.6f") + L"," +
                position->Einzelpreis.formatFixedPoint(L"%0.6f") + L"," +
                position->ArtikelMwSt.formatFixedPoint(L"%0.1f") + L"," + (position->Ausblenden ? L"h" : L"-") +
                (position->Fixiert ? L"f" : L"-");
        for (const auto& [begin, end] : position->Zeitraeume) {
            if (hasNonBlank(begin) && hasNonBlank(end))
                kept += L",p";
        }
    }
    return kept;
}

// Loads the data file, checks the record and saves it again. The fields saving must keep, or
// nothing when the load stopped at a gap in the position sections (reported to the user).
std::optional<std::wstring> loadAndSave(const ScratchOrder& order)
{
    Zorvel::ProviderOrder store(order.directory.wstring(), 1);
    if (!store.load())
        return std::nullopt;
    checkRecord(*store.oData_);
    if (!store.save())
        std::abort();
    return keptFields(*store.oData_);
}

void checkDataFile(const ScratchOrder& order, const uint8_t* data, size_t size)
{
    // NUL bytes go in as the blanks the writer would make of them: the INI reader does not trim
    // a NUL around a key, while the writer writes it as a blank, so "Zeitraeume<NUL>" would come
    // back as the key "Zeitraeume" (a matter of the INI document, not of the orders).
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    const std::wstring dataFile = order.file(L"01.cfg");
    writeBytes(dataFile, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const std::optional<std::wstring> kept = loadAndSave(order);
    if (!kept)
        return;
    // Saved and read back, the file settles, and keeps what matters all the way. It may change a
    // few times first, as the text layer has it: the reader trims the blanks around each value
    // (a blank technician before the others goes at each reading); a line break in a section's
    // name is written as a blank, which sorts the section elsewhere when it is read back; and a
    // key that begins with "[" (its line began with blanks) reads back as a section header.
    std::string saved = readBytes(dataFile);
    for (std::size_t round = 0;; ++round) {
        if (loadAndSave(order) != kept || round > size)
            std::abort();
        std::string again = readBytes(dataFile);
        if (again == saved)
            return;
        saved = std::move(again);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The program's locale; the store's trace lines and messages (a gap in the sections) go
    // nowhere.
    static const bool ready = [] {
        Tuvrin::installGermanLocale();
        Tuvrin::setTraceSink([](std::string_view) {});
        Ondari::setMessageHandler(
            [](const wxString&, const wxString&, long, wxWindow*, const Ondari::MessageButtons&) { return wxOK; });
        return true;
    }();
    static const ScratchOrder order;
    if (!ready)
        std::abort();
    checkProtocol(order, data, size);
    checkDataFile(order, data, size);
    return 0;
}
