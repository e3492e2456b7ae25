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
#include "print/PlaintextLayout.h"

#include "base/Convert.h"
#include "base/Strings.h"

#include <algorithm>

namespace Zorvel {

namespace {

const wchar_t* const lineEnd = L"\r\n";
// Where the page label goes into a heading line; replaced once the page count is known.
const wchar_t* const pageCountMarker = L"{PAGE_COUNT}";

} // namespace

// One run of the pagination: the page in the making and the pages done.
class PlaintextLayout::Paginator {
public:
    Paginator(const PlaintextLayout& layout, std::int32_t extraColumns, std::int32_t extraRows)
        : layout_(layout)
        , width_(std::max<std::int64_t>(0, std::int64_t{layout.oPageGrid_.columns} + extraColumns))
        , height_(static_cast<std::uint32_t>(std::max<std::int64_t>(0, std::int64_t{layout.oPageGrid_.rows} + extraRows)))
        , dottedRule_(layout.repeatChar(width_, L'.'))
    {
    }

    Pages run()
    {
        collectFrame();
        page_ = head_;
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
        result_.oTexts_.push_back(std::move(page_));
        labelPages();
        return std::move(result_);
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
                head_ += std::wstring(lineEnd) + lineEnd + block.sText_ + pageCountMarker;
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
                result_.oNotices_.push_back(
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
        // A page holds its rows of the page's width, their line ends and at last its label:
        // room for all of them at once, so the page is not copied as it grows.
        const std::size_t pageSize = std::size_t{height_ + 1} * static_cast<std::size_t>(width_ + 2);
        if (page_.capacity() < pageSize)
            page_.reserve(pageSize);
        page_ += lineEnd;
        page_ += text;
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
            result_.oNotices_.push_back(
                {Tuvrin::format(L"Nicht genug Platz für Seitenumbruch verfügbar!\n\nÜberlauf: %u > %u", free, height_),
                 true});
            return;
        }
        page_ += Tuvrin::repeat(static_cast<std::int32_t>(free), lineEnd);
        lines_ += free;
        page_ += footer_;
        lines_ += footerLines_;
    }

    // Closes the page and starts the next with the blank lines of the settings, the heading with
    // its page label and the table header.
    void breakPage()
    {
        fillPage();
        result_.oTexts_.push_back(std::move(page_));
        page_ = lineEnd;
        lines_ = 0;
        const std::int32_t topLines = std::max(0, layout_.oSettings_.ZeilenUnten);
        page_ += Tuvrin::repeat(topLines, lineEnd);
        lines_ += static_cast<std::uint32_t>(topLines);
        page_ += heading_.sText_ + pageCountMarker;
        lines_ += heading_.lineCount();
        add(tableHeader_.sText_, tableHeader_.lineCount());
    }

    // Every page's label "Seite n von m", right-aligned to the page width on its heading line.
    void labelPages()
    {
        const std::wstring total = std::to_wstring(result_.oTexts_.size());
        for (std::size_t i = 0; i < result_.oTexts_.size(); ++i) {
            std::wstring number = std::to_wstring(i + 1);
            number.insert(0, total.size() - number.size(), L' ');
            const std::wstring label = L"Seite " + number + L" von " + total;
            const std::int64_t lead =
                width_ - static_cast<std::int64_t>(heading_.sText_.size()) - static_cast<std::int64_t>(label.size());
            const std::wstring aligned =
                std::wstring(static_cast<std::size_t>(std::max<std::int64_t>(lead, 0)), L' ') + label;
            std::wstring& page = result_.oTexts_[i];
            page = Tuvrin::replaceAll(pageCountMarker, aligned, std::move(page));
        }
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
    std::wstring page_;
    std::uint32_t lines_ = 0;
    Pages result_;
};

PlaintextLayout::Pages PlaintextLayout::paginate(std::int32_t extraColumns, std::int32_t extraRows) const
{
    if (oBlocks_.empty())
        return {};
    return Paginator(*this, extraColumns, extraRows).run();
}

} // namespace Zorvel
