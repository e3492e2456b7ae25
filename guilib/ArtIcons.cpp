#include "guilib/ArtIcons.h"

#include "base/Strings.h"

#include <algorithm>
#include <iterator>

namespace Ondari {

namespace {

// Sorted by library, then resource id. Every name here exists in the Adwaita theme (a test
// loads each one); names ending in "-symbolic" have no full-colour picture there.
constexpr ArtIcon table[] = {
    {L"certmgr.dll", 449, "accessories-text-editor"},    // the order's notes file
    {L"comres.dll", 2859, "emblem-default"},             // OK, accept, yes
    {L"comres.dll", 2861, "process-stop"},               // cancel, decline, no
    {L"comres.dll", 2863, "object-select-symbolic"},     // apply
    {L"comres.dll", 2864, "edit-undo"},                  // reset
    {L"dsuiext.dll", 4111, "go-home"},                   // company settings
    {L"dsuiext.dll", 4113, "x-office-spreadsheet"},      // article list
    {L"dsuiext.dll", 4123, "text-x-generic-template"},   // insert the protocol template
    {L"eventvwr.exe", 101, "utilities-terminal"},        // program log
    {L"gpedit.dll", 1, "emblem-documents"},              // change log
    {L"ieframe.dll", 20797, "go-bottom"},                // to the end of the protocol
    {L"ieframe.dll", 31062, "document-new"},             // new order, new position
    {L"imageres.dll", 79, "system-users"},               // technicians
    {L"imageres.dll", 81, "dialog-information"},         // information
    {L"imageres.dll", 90, "x-office-document"},          // PDF of a document
    {L"imageres.dll", 102, "text-x-generic"},            // plain-text document
    {L"imageres.dll", 114, "preferences-system"},        // program settings
    {L"imageres.dll", 130, "avatar-default"},            // customer
    {L"imageres.dll", 1024, "view-refresh"},             // take the original value again
    {L"miguiresource.dll", 600, "appointment-soon"},     // today, now, capture times
    {L"mmcndmgr.dll", 30605, "accessories-calculator"},  // invoice settings
    {L"mssvp.dll", 507, "x-office-address-book"},        // contact persons
    {L"prnfldr.dll", 17, "document-print"},              // print
    {L"prnfldr.dll", 5004, "printer"},                   // printer settings
    {L"shell32.dll", 7, "document-save-as"},             // save as
    {L"shell32.dll", 28, "application-exit"},            // quit
    {L"shell32.dll", 33, "user-trash"},                  // delete a position or the protocol
    {L"shell32.dll", 46, "folder"},                      // open a directory
    {L"shell32.dll", 133, "edit-copy"},                  // new order number from this one
    {L"shell32.dll", 148, "document-send"},              // export
    {L"shell32.dll", 200, "window-close"},               // close
    {L"shell32.dll", 240, "edit-delete"},                // delete the selection
    {L"shell32.dll", 242, "edit-select-all"},            // select all
    {L"shell32.dll", 243, "edit-copy"},                  // copy
    {L"shell32.dll", 263, "help-browser"},               // manual
    {L"shell32.dll", 281, "edit-find"},                  // choose an article
    {L"shell32.dll", 16749, "go-up"},                    // move up
    {L"shell32.dll", 16750, "go-down"},                  // move down
    {L"shell32.dll", 16761, "document-save"},            // save
    {L"shell32.dll", 16762, "edit-cut"},                 // cut
    {L"shell32.dll", 16763, "edit-paste"},               // paste
    {L"shell32.dll", 16769, "folder-open"},              // a path of the "open path" menu
    {L"shell32.dll", 16772, "document-open"},            // open, browse, import
    {L"urlmon.dll", 100, "view-reveal-symbolic"},        // show a hidden position
    {L"urlmon.dll", 101, "view-conceal-symbolic"},       // hide a position
};

constexpr bool lessThan(const ArtIcon& a, const ArtIcon& b)
{
    const std::wstring_view libraryA(a.library), libraryB(b.library);
    return libraryA != libraryB ? libraryA < libraryB : a.resource < b.resource;
}

static_assert(std::is_sorted(std::begin(table), std::end(table), lessThan));

// The file name of a library path, in lower case.
std::wstring fileName(const std::wstring& library)
{
    const std::size_t slash = library.find_last_of(L"/\\");
    return Tuvrin::toLower(slash == std::wstring::npos ? library : library.substr(slash + 1));
}

} // namespace

std::span<const ArtIcon> artIcons()
{
    return table;
}

bool isArtIconLibrary(const std::wstring& library)
{
    const std::wstring name = fileName(library);
    return std::any_of(std::begin(table), std::end(table),
                       [&name](const ArtIcon& icon) { return name == icon.library; });
}

const char* findArtIcon(const std::wstring& library, std::uint32_t resource)
{
    const std::wstring name = fileName(library);
    const ArtIcon key{name.c_str(), resource, nullptr};
    const auto found = std::lower_bound(std::begin(table), std::end(table), key, lessThan);
    if (found == std::end(table) || lessThan(key, *found))
        return nullptr;
    return found->themeIcon;
}

} // namespace Ondari
