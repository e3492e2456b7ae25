// The information dialog's plain text: product, maker and libraries as a block of fixed width.
#include "guilib/DialogInfo.h"

#include <algorithm>

namespace Ondari {

namespace {

// Builds the block line by line. A framed line opens with the frame character and a blank and,
// when it is a full line, closes with the frame character in the last column.
class InfoText {
public:
    InfoText(bool framed, char frame, int width, const std::string& lineEnd)
        : framed_(framed)
        , frame_(frame)
        , width_(std::max(width, 0))
        , lineEnd_(lineEnd)
    {
    }

    void border()
    {
        if (framed_)
            add(std::string(width_, frame_));
    }

    // A rule of the character across the width (inside the frame).
    void rule(char character)
    {
        if (framed_)
            add(opening() + std::string(shorter(4), character) + ' ' + frame_);
        else
            add(std::string(width_, character));
    }

    // One text cut to the room it has; filled up to the frame.
    void single(const std::string& content)
    {
        std::string line = opening() + content;
        if (framed_ && line.size() >= width_)
            line.resize(shorter(4));
        else if (!framed_ && line.size() > width_)
            line.resize(width_);
        add(closed(line));
    }

    // One text that is never cut (it may run over the width).
    void uncut(const std::string& content) { add(closed(opening() + content)); }

    // A left part and a right-aligned right part. Parts that together have no room keep one
    // blank between them and run over the width.
    void twoColumns(const std::string& left, const std::string& right)
    {
        const std::string opened = opening() + left;
        const std::ptrdiff_t room = static_cast<std::ptrdiff_t>(shorter(framed_ ? 2 : 0)) -
                                    static_cast<std::ptrdiff_t>(opened.size() + right.size());
        const std::size_t filler = room >= 0 ? static_cast<std::size_t>(room) : 1;
        std::string line = opened + std::string(filler, ' ') + right;
        if (framed_)
            line += std::string(" ") + frame_;
        add(line);
    }

    const std::string& text() const { return text_; }

private:
    std::string opening() const { return framed_ ? std::string{frame_, ' '} : std::string(); }

    // The width less `count`, never below 0.
    std::size_t shorter(std::size_t count) const { return width_ > count ? width_ - count : 0; }

    // Framed: blanks up to the last column but one, then the frame character.
    std::string closed(std::string line) const
    {
        if (!framed_)
            return line;
        if (line.size() < shorter(1))
            line.append(shorter(1) - line.size(), ' ');
        return line + frame_;
    }

    void add(const std::string& line) { text_ += line + lineEnd_; }

    bool framed_;
    char frame_;
    std::size_t width_;
    std::string lineEnd_;
    std::string text_;
};

// The left column of the lines under the company name starts below the name.
const std::string indent(std::string("Copyright by ").size(), ' ');

} // namespace

std::string DialogInfo::makeText(const ProjectInfo& project, const CompanyInfo& company,
                                 const std::vector<std::string>& libraries, bool framed, char frame, int width,
                                 const std::string& lineEnd)
{
    InfoText info(framed, frame, width, lineEnd);
    info.border();
    info.single(project.getName() + " = " + project.getTitle());
    info.rule('=');
    info.twoColumns("Copyright by " + company.getName(), "Web  " + company.getWeb() + " ");
    info.twoColumns(indent + company.getCeo(), "Tel. " + company.getPhone());
    info.twoColumns(indent + company.getStreet(), "Funk " + company.getMobile());
    info.twoColumns("", "EM   " + company.getEmail());
    info.twoColumns(indent + company.getAddress(), "Fax  " + company.getFax());
    info.uncut("Edit " + project.getVersion() + " from " + project.getDateStart() + " to " + project.getDateBuild() +
               " by " + project.getAuthors());
    if (!libraries.empty()) {
        info.rule('-');
        info.single("+ Libraries:");
        for (const std::string& library : libraries)
            info.single("  - " + library);
    }
    info.border();
    return info.text();
}

} // namespace Ondari
