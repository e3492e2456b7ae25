// The pagination: the composed blocks laid onto pages of the grid. Each page is one text of lines
// joined by "\r\n". The first page starts with the company header and the address in the address
// window; every page carries the heading with its page label, the table header and, at the
// bottom, the footer. A position is never split; the tail (the table's closing rule, the summary
// and the closing texts) stays with the last position.
//
// Line accounting: on every page one line break is not counted (the empty line before the
// heading on the first page, the empty first line of every later page). Filling a page adds
// blank line breaks down to the footer, the first of which only closes the last line of content.
// A page is broken while its content would leave no blank line above the footer; content that
// still reaches the footer exactly (a position that fills the whole next page) gets the footer
// text appended to its last line. Either way every page has exactly as many lines as rows.
//
// The same run writes the pages for printing (each page a text of its own) and the export (the
// pages joined, straight into the bytes of the file): a PageOutput takes the text.
#include "print/PlaintextLayout.h"

#include "base/Convert.h"
#include "base/Cp1252Codec.h"
#include "base/Strings.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Zorvel {

namespace {

const wchar_t* const lineEnd = L"\r\n";
// Where the page label goes into a heading line; replaced once the page count is known.
constexpr std::wstring_view pageCountMarker = L"{PAGE_COUNT}";
// The shortest label is longer than the marker, so replacing the markers only ever moves text
// towards the end.
static_assert(pageCountMarker.size() < std::wstring_view(L"Seite 1 von 1").size());

// Where a run of the pagination puts its text: appended to the page in the making. At the end,
// every page-count marker of page i is replaced by the label i; all labels have the same length.
class PageOutput {
public:
    virtual ~PageOutput() = default;
    virtual void append(std::wstring_view text) = 0;
    // Closes the page in the making; what is appended next belongs to the next page.
    virtual void startPage() = 0;
    // Closes the last page and puts the labels in.
    virtual void finish(const std::vector<std::wstring>& labels) = 0;
};

// Each page a text of its own, for the printout and the checks of the layout.
class PageTexts final : public PageOutput {
public:
    PageTexts(std::vector<std::wstring>& pages, std::size_t pageSize)
        : pages_(pages)
        , pageSize_(pageSize)
    {
    }

    void append(std::wstring_view text) override
    {
        // Room for the whole page at once, so that it is not copied as it grows.
        if (page_.capacity() < pageSize_)
            page_.reserve(pageSize_);
        page_ += text;
    }

    void startPage() override
    {
        pages_.push_back(std::move(page_));
        page_.clear();
    }

    void finish(const std::vector<std::wstring>& labels) override
    {
        startPage();
        for (std::size_t i = 0; i < pages_.size(); ++i)
            pages_[i] = Tuvrin::replaceAll(std::wstring(pageCountMarker), labels[i], std::move(pages_[i]));
    }

private:
    std::vector<std::wstring>& pages_;
    const std::size_t pageSize_;
    std::wstring page_;
};

// The size of the export, from a run of the pagination that writes nothing: the bytes of the
// pages and their line ends, and what the labels add in the headings.
class ExportSize final : public PageOutput {
public:
    void append(std::wstring_view text) override { bytes_ += text.size(); }
    void startPage() override { bytes_ += 2; }
    void finish(const std::vector<std::wstring>& labels) override
    {
        bytes_ += labels.size() * (labels.front().size() - pageCountMarker.size());
    }

    std::size_t bytes() const { return bytes_; }

private:
    std::size_t bytes_ = 0;
};

// The export: the pages joined by "\r\n" in one buffer of Windows-1252 bytes, encoded as they are
// laid out. A document of many pages thus needs neither wide page texts nor a joined copy of them,
// whose memory a single export in a fresh process would have to fault in page by page.
class ExportBytes final : public PageOutput {
public:
    // The buffer is made once with room for the whole export, so that it is never copied as it
    // grows (only texts that hold the page-count marker themselves may grow it once more).
    ExportBytes(std::string& bytes, std::size_t size)
        : bytes_(bytes)
        , marker_(Tuvrin::encodeCp1252(pageCountMarker))
    {
        bytes_.reserve(size);
    }

    void append(std::wstring_view text) override
    {
        const std::size_t end = bytes_.size();
        bytes_.resize(end + text.size());
        Tuvrin::encodeCp1252(text, bytes_.data() + end);
    }

    void startPage() override
    {
        findMarkers();
        ++pages_;
        // As the pages are joined: a line end between two, unless all before were empty.
        if (!bytes_.empty())
            bytes_ += "\r\n";
        pageStart_ = bytes_.size();
    }

    void finish(const std::vector<std::wstring>& labels) override
    {
        findMarkers();
        if (markers_.empty())
            return;
        // Every marker moves by the growth of the labels before it; the bytes after each marker
        // move once, beginning at the end, before its label is written over where it stood.
        const std::size_t growth = labels.front().size() - marker_.size();
        const std::size_t end = bytes_.size();
        bytes_.resize(end + markers_.size() * growth);
        for (std::size_t k = markers_.size(); k-- > 0;) {
            const std::size_t from = markers_[k].offset + marker_.size();
            const std::size_t to = k + 1 < markers_.size() ? markers_[k + 1].offset : end;
            std::memmove(bytes_.data() + from + (k + 1) * growth, bytes_.data() + from, to - from);
            Tuvrin::encodeCp1252(labels[markers_[k].page], bytes_.data() + markers_[k].offset + k * growth);
        }
    }

private:
    struct Marker {
        std::size_t offset;
        std::size_t page;
    };

    // Every marker of the page in the making, as the replacement in a page text finds them.
    void findMarkers()
    {
        for (std::size_t at = bytes_.find(marker_, pageStart_); at != std::string::npos;
             at = bytes_.find(marker_, at + marker_.size()))
            markers_.push_back({at, pages_});
    }

    std::string& bytes_;
    const std::string marker_;
    std::size_t pageStart_ = 0;
    std::size_t pages_ = 0;
    std::vector<Marker> markers_;
};

} // namespace

// One run of the pagination: the lines of the page in the making and the number of pages, the
// text goes to the output.
class PlaintextLayout::Paginator {
public:
    Paginator(const PlaintextLayout& layout, std::int32_t extraColumns, std::int32_t extraRows)
        : layout_(layout)
        , width_(std::max<std::int64_t>(0, std::int64_t{layout.oPageGrid_.columns} + extraColumns))
        , height_(static_cast<std::uint32_t>(std::max<std::int64_t>(0, std::int64_t{layout.oPageGrid_.rows} + extraRows)))
        , dottedRule_(layout.repeatChar(width_, L'.'))
    {
    }

    // A page holds its rows of the page's width, their line ends and at last its label.
    std::size_t pageSize() const { return std::size_t{height_ + 1} * static_cast<std::size_t>(width_ + 2); }

    // Lays the pages out into the output; the messages for the user are returned.
    std::vector<Notice> run(PageOutput& output)
    {
        output_ = &output;
        collectFrame();
        output_->append(head_);
        lines_ = headLines_;
        placePositions();
        // Without a tail (an order without positions) there is nothing more to put on the page.
        if (tailLines_ > 0) {
            if (footerLines_ + tailLines_ + lines_ >= height_) {
                add(dottedRule_, 1);
                breakPage();
            }
            add(tail_, tailLines_);
        }
        fillPage();
        output_->finish(pageLabels());
        return std::move(notices_);
    }

private:
    // First pass: the first page's head, the tail, and the blocks every page repeats.
    void collectFrame()
    {
        for (const Block& block : layout_.oBlocks_) {
            // Counted only for the blocks taken here, not for every position.
            const auto lines = [&block] { return block.lineCount(); };
            switch (block.uKind_) {
            case Block::Company:
                head_ += block.sText_;
                headLines_ += lines();
                break;
            case Block::Contact:
                head_ += lineEnd + block.sText_;
                headLines_ += lines();
                break;
            case Block::Address:
                addAddress(block);
                break;
            case Block::Heading:
                heading_ = block;
                head_ += std::wstring(lineEnd) + lineEnd + block.sText_ + std::wstring(pageCountMarker);
                headLines_ += lines();
                break;
            case Block::TableHeader:
                tableHeader_ = block;
                head_ += lineEnd + block.sText_;
                headLines_ += lines();
                break;
            case Block::TableRule:
                tail_ += block.sText_;
                tailLines_ += lines();
                break;
            case Block::SummaryHeader:
            case Block::SummaryRule:
                tail_ += lineEnd + block.sText_;
                tailLines_ += lines();
                break;
            case Block::SummaryLine:
                tail_ += lineEnd + block.sText_;
                tailLines_ += lines();
                if (!block.bFlag_) {
                    tail_ += lineEnd + summaryDots();
                    tailLines_ += 1;
                }
                break;
            case Block::Conditions:
            case Block::Confirmation:
                tail_ += std::wstring(lineEnd) + lineEnd + block.sText_;
                tailLines_ += 1 + lines();
                break;
            case Block::Greeting:
            case Block::ConfirmationSignature:
                tail_ += std::wstring(lineEnd) + lineEnd + lineEnd + block.sText_;
                tailLines_ += 2 + lines();
                break;
            case Block::Footer:
                footer_ = Tuvrin::repeat(layout_.oSettings_.ZeilenOben, lineEnd) + block.sText_;
                footerLines_ = countLines(footer_, lineEnd);
                break;
            default:
                break;
            }
        }
    }

    // Blank lines down to the window row, the address, and blank lines to the window's height.
    void addAddress(const Block& block)
    {
        head_ += lineEnd;
        while (headLines_ < layout_.oWindowPos_.rows) {
            head_ += lineEnd;
            ++headLines_;
        }
        std::uint32_t addressLines = block.lineCount();
        head_ += lineEnd + block.sText_;
        headLines_ += 1 + addressLines;
        for (; addressLines < layout_.oWindowGrid_.rows; ++addressLines) {
            head_ += lineEnd;
            ++headLines_;
        }
    }

    // Second pass: the positions, each followed by a dotted rule except the last, which needs
    // room for the tail under it.
    void placePositions()
    {
        std::uint32_t row = 0;
        for (const Block& block : layout_.oBlocks_) {
            if (block.uKind_ != Block::Position)
                continue;
            const std::uint32_t lines = block.lineCount();
            if (lines_ >= height_ || lines >= height_) {
                notices_.push_back(
                    {Tuvrin::format(L"Position %u ist zu groß!\n\n"
                                    L"Dadurch könnten Seitenumbrüche und Seitennummern fehlerhaft sein.",
                                    row),
                     false});
            }
            if (!block.bFlag_) {
                if (1 + lines + footerLines_ + lines_ >= height_)
                    breakPage();
                add(block.sText_, lines);
                add(dottedRule_, 1);
            } else {
                if (footerLines_ + lines + tailLines_ + lines_ >= height_)
                    breakPage();
                add(block.sText_, lines);
            }
            ++row;
        }
    }

    void add(const std::wstring& text, std::uint32_t lines)
    {
        output_->append(lineEnd);
        output_->append(text);
        lines_ += lines;
    }

    // Blank lines down to the footer, then the footer. A page whose content leaves no room for
    // the footer gets neither, after an error.
    void fillPage()
    {
        if (lines_ >= height_)
            return;
        const std::uint32_t free = height_ - footerLines_ - lines_;
        if (free > height_) {
            notices_.push_back(
                {Tuvrin::format(L"Nicht genug Platz für Seitenumbruch verfügbar!\n\nÜberlauf: %u > %u", free, height_),
                 true});
            return;
        }
        output_->append(Tuvrin::repeat(static_cast<std::int32_t>(free), lineEnd));
        lines_ += free;
        output_->append(footer_);
        lines_ += footerLines_;
    }

    // Closes the page and starts the next with the blank lines of the settings, the heading with
    // its page label and the table header.
    void breakPage()
    {
        fillPage();
        output_->startPage();
        ++pageCount_;
        output_->append(lineEnd);
        lines_ = 0;
        const std::int32_t topLines = std::max(0, layout_.oSettings_.ZeilenUnten);
        output_->append(Tuvrin::repeat(topLines, lineEnd));
        lines_ += static_cast<std::uint32_t>(topLines);
        output_->append(heading_.sText_);
        output_->append(pageCountMarker);
        lines_ += heading_.lineCount();
        add(tableHeader_.sText_, tableHeader_.lineCount());
    }

    // Every page's label "Seite n von m", right-aligned to the page width on its heading line.
    std::vector<std::wstring> pageLabels() const
    {
        const std::wstring total = std::to_wstring(pageCount_);
        std::vector<std::wstring> labels;
        for (std::size_t i = 0; i < pageCount_; ++i) {
            std::wstring number = std::to_wstring(i + 1);
            number.insert(0, total.size() - number.size(), L' ');
            const std::wstring label = L"Seite " + number + L" von " + total;
            const std::int64_t lead =
                width_ - static_cast<std::int64_t>(heading_.sText_.size()) - static_cast<std::int64_t>(label.size());
            labels.push_back(std::wstring(static_cast<std::size_t>(std::max<std::int64_t>(lead, 0)), L' ') + label);
        }
        return labels;
    }

    // Dots under the summary table, which stands right-aligned on the page.
    std::wstring summaryDots() const
    {
        const std::int64_t summary = layout_.summaryWidth();
        return layout_.repeatChar(width_ - summary, L' ') + layout_.repeatChar(summary, L'.');
    }

    const PlaintextLayout& layout_;
    const std::int64_t width_;
    const std::uint32_t height_;
    // Under every position but the last.
    const std::wstring dottedRule_;
    std::wstring head_;
    std::uint32_t headLines_ = 0;
    std::wstring tail_;
    std::uint32_t tailLines_ = 0;
    Block heading_;
    Block tableHeader_;
    std::wstring footer_;
    std::uint32_t footerLines_ = 0;
    PageOutput* output_ = nullptr;
    // Lines of the page in the making; pages so far, the one in the making included.
    std::uint32_t lines_ = 0;
    std::size_t pageCount_ = 1;
    std::vector<Notice> notices_;
};

PlaintextLayout::Pages PlaintextLayout::paginate(std::int32_t extraColumns, std::int32_t extraRows) const
{
    Pages pages;
    if (oBlocks_.empty())
        return pages;
    Paginator paginator(*this, extraColumns, extraRows);
    PageTexts output(pages.oTexts_, paginator.pageSize());
    pages.oNotices_ = paginator.run(output);
    return pages;
}

PlaintextLayout::Export PlaintextLayout::exportBytes() const
{
    Export exported;
    if (oBlocks_.empty())
        return exported;
    // A first run without text gives the size: the buffer is then filled without ever being
    // copied, and no more memory is taken than the export fills, which in a fresh process saves
    // the mapping of a larger reserve and its page faults.
    ExportSize size;
    Paginator(*this, 0, 0).run(size);
    ExportBytes output(exported.sBytes_, size.bytes());
    exported.oNotices_ = Paginator(*this, 0, 0).run(output);
    return exported;
}

} // namespace Zorvel
