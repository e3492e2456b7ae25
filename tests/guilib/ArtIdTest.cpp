// Reading art ids and choosing bitmap sizes; finding the theme icon of a library's icon.
#include "guilib/ArtIcons.h"
#include "guilib/ArtProviderWin32.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using Ondari::ArtProviderWin32;

// Each id is split at "|" and empty pieces drop out before the pieces are counted, so
// "win32||shell32.dll||200|" reads as win32, shell32.dll, 200. One number behind the resource
// gives a square, 48 becoming 48x48; two give width and height, 48|20 becoming 48x20.
TEST(ArtId, PiecesOfHandledIds)
{
    struct Case {
        const char* id;
        const wchar_t* library;
        // Unsigned, because the absolute value of -2147483648 is 2147483648, one more than a
        // signed 32-bit number holds.
        std::uint32_t resource;
        wxSize size;
    };
    const Case cases[] = {
        {"win32|shell32.dll|200", L"shell32.dll", 200, wxDefaultSize},
        {"win32||shell32.dll||200|", L"shell32.dll", 200, wxDefaultSize}, // empty pieces dropped
        {"win32|shell32.dll|-200", L"shell32.dll", 200, wxDefaultSize},   // absolute value
        {"win32|shell32.dll|-2147483648", L"shell32.dll", 2147483648u, wxDefaultSize},
        {"win32|shell32.dll|abc", L"shell32.dll", 0, wxDefaultSize},     // no number: 0
        {"win32|shell32.dll|200|48", L"shell32.dll", 200, wxSize(48, 48)},
        {"win32|shell32.dll|200|48|20", L"shell32.dll", 200, wxSize(48, 20)},
        {"win32|shell32.dll|200|48|20|7", L"shell32.dll", 200, wxSize(48, 20)}, // further pieces ignored
        {"win32|shell32.dll|200|0|x", L"shell32.dll", 200, wxDefaultSize},      // no positive size: none
        {"win32|C:\\Windows\\System32\\shell32.dll|200", L"C:\\Windows\\System32\\shell32.dll", 200,
         wxDefaultSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<ArtProviderWin32::Id> id = ArtProviderWin32::parseId(c.id);
        // Must stop the test here: the lines below dereference the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(id);
        EXPECT_EQ(id->library, c.library);
        EXPECT_EQ(id->resource, c.resource);
        EXPECT_EQ(id->size, c.size);
    }
}

// The prefix is compared with its case and without trimming, and at least three non-empty pieces
// are needed: "win32||200|" leaves only win32 and 200 and is refused.
TEST(ArtId, OtherIdsAreNotHandled)
{
    for (const char* id : {"WIN32|shell32.dll|200", "Win32|shell32.dll|200", "win32|shell32.dll", "win32||200|",
                           "win32", "", "wxART_MISSING_IMAGE", " win32|shell32.dll|200", "document-save"}) {
        EXPECT_FALSE(ArtProviderWin32::parseId(id)) << id;
    }
}

TEST(ArtId, BitmapSizeByClient)
{
    // Dereferenced unchecked, so both ids must be ones that parseId accepts; PiecesOfHandledIds
    // covers the same two strings.
    const ArtProviderWin32::Id plain = *ArtProviderWin32::parseId("win32|shell32.dll|200");
    const ArtProviderWin32::Id sized = *ArtProviderWin32::parseId("win32|shell32.dll|200|48");
    struct Case {
        wxArtClient client;
        int fixed; // 0: none
    };
    // Client names are compared with their case too, so "wxart_button_c" gets no fixed size
    // although wxART_BUTTON does.
    const Case cases[] = {
        {wxART_BUTTON, 16},      {wxART_FRAME_ICON, 16},  {wxART_LIST, 16},        {wxART_MENU, 16},
        {wxART_TOOLBAR, 24},     {wxART_CMN_DIALOG, 32},  {wxART_HELP_BROWSER, 32}, {wxART_MESSAGE_BOX, 32},
        {wxART_OTHER, 0},        {"wxART_SOMETHING_C", 0}, {"wxart_button_c", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        if (c.fixed) {
            // The client's size replaces the id's and the caller's.
            EXPECT_EQ(ArtProviderWin32::bitmapSize(sized, c.client, wxSize(20, 20)), wxSize(c.fixed, c.fixed));
            EXPECT_EQ(ArtProviderWin32::bitmapSize(plain, c.client, wxDefaultSize), wxSize(c.fixed, c.fixed));
        } else {
            // Without a fixed size the id's own size wins over the caller's, 48x48 over 20x20. The
            // caller's counts only for an id without one, and the default size passes through
            // unchanged.
            EXPECT_EQ(ArtProviderWin32::bitmapSize(sized, c.client, wxSize(20, 20)), wxSize(48, 48));
            EXPECT_EQ(ArtProviderWin32::bitmapSize(plain, c.client, wxSize(20, 10)), wxSize(20, 10));
            EXPECT_EQ(ArtProviderWin32::bitmapSize(plain, c.client, wxDefaultSize), wxDefaultSize);
        }
    }
}

TEST(ArtIcons, LookupByLibraryFileNameAndResource)
{
    EXPECT_STREQ(Ondari::findArtIcon(L"shell32.dll", 16761), "document-save");
    // The system the names come from ignores the case of file names and takes paths.
    EXPECT_STREQ(Ondari::findArtIcon(L"SHELL32.DLL", 16761), "document-save");
    EXPECT_STREQ(Ondari::findArtIcon(L"C:\\Windows\\System32\\Shell32.dll", 16761), "document-save");
    EXPECT_STREQ(Ondari::findArtIcon(L"/usr/lib/shell32.dll", 16761), "document-save");
    // The resource number must match exactly and the file name as a whole, so neither a
    // neighbouring number nor a shortened name finds an icon; the result is then a null pointer,
    // not an empty string.
    EXPECT_EQ(Ondari::findArtIcon(L"shell32.dll", 16760), nullptr);
    EXPECT_EQ(Ondari::findArtIcon(L"shell32.dl", 16761), nullptr);
    EXPECT_EQ(Ondari::findArtIcon(L"nosuch.dll", 200), nullptr);

    // Asks for the library alone, with the same freedom in case and path as the lookup with a
    // resource.
    EXPECT_TRUE(Ondari::isArtIconLibrary(L"eventvwr.exe"));
    EXPECT_TRUE(Ondari::isArtIconLibrary(L"C:\\Windows\\ImageRes.dll"));
    EXPECT_FALSE(Ondari::isArtIconLibrary(L"nosuch.dll"));
    EXPECT_FALSE(Ondari::isArtIconLibrary(L""));
}

TEST(ArtIcons, EveryPairOnceAndEveryEntryFound)
{
    std::set<std::pair<std::wstring, std::uint32_t>> pairs;
    for (const Ondari::ArtIcon& icon : Ondari::artIcons()) {
        // emplace reports false for a pair already in the set. A repeated pair would be ambiguous,
        // since findArtIcon gives a single icon for a library and resource.
        EXPECT_TRUE(pairs.emplace(icon.library, icon.resource).second) << icon.themeIcon;
        EXPECT_STREQ(Ondari::findArtIcon(icon.library, icon.resource), icon.themeIcon);
    }
}

} // namespace
