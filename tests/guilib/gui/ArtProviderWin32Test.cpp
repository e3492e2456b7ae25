// The art provider on the toolkit's provider stack: sizes, trace lines, failure paths and the
// theme icons of the table.
#include "guilib/ArtIcons.h"
#include "guilib/ArtProviderWin32.h"

#include "tests/data/AppFixture.h"

#include <gtest/gtest.h>

#include <wx/image.h>

namespace {

using Ondari::ArtProviderWin32;

// Gives the tests the toolkit's two provider operations.
class TestedProvider : public ArtProviderWin32 {
public:
    using ArtProviderWin32::ArtProviderWin32;
    using ArtProviderWin32::CreateBitmap;
    using ArtProviderWin32::CreateIconBundle;
};

// Puts one provider on top of the toolkit's stack for the length of a test. Tests reach it either
// through wxArtProvider, with the whole stack taking part, or directly through provider(), where
// the result is that of this provider and its fallback.
class ArtProviderWin32Test : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the provider is pushed and torn down after it is gone,
        // so the provider lives entirely within the application's lifetime.
        GuiAppFixture::SetUp();
        provider_ = new TestedProvider("wxART_MISSING_IMAGE");
        // The stack owns the provider from here on and asks it before the ones already there.
        wxArtProvider::Push(provider_);
    }
    void TearDown() override
    {
        // Takes the provider off the stack and deletes it, so provider_ must not be used or
        // deleted afterwards.
        wxArtProvider::Delete(provider_);
        GuiAppFixture::TearDown();
    }

    TestedProvider& provider() { return *provider_; }

    // Compares size and colour, not transparency. An invalid bitmap equals nothing, not even
    // another invalid one, so a true result also proves that both pictures exist.
    static bool samePixels(const wxBitmap& a, const wxBitmap& b)
    {
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
            return false;
        const wxImage imageA = a.ConvertToImage(), imageB = b.ConvertToImage();
        // wxImage holds three bytes of colour per pixel and keeps alpha in a separate array; a
        // picture of 16 by 16 gives 768 bytes to compare.
        const std::size_t bytes = static_cast<std::size_t>(imageA.GetWidth()) * imageA.GetHeight() * 3;
        return std::equal(imageA.GetData(), imageA.GetData() + bytes, imageB.GetData());
    }

private:
    TestedProvider* provider_ = nullptr;
};

TEST_F(ArtProviderWin32Test, BitmapSizeFollowsClientAndId)
{
    struct Case {
        const char* id;
        wxArtClient client;
        wxSize requested;
        wxSize expected;
    };
    // Without a requested size the client decides: 16 for menu, button and list, 24 for the
    // toolbar, 32 for the message box. A size in the id counts for wxART_OTHER, where one number
    // gives a square and two give width and height, but the button stays at 16 despite the 48 in
    // its id. A requested size of 20 by 20 is kept.
    const Case cases[] = {
        {"win32|shell32.dll|200", wxART_MENU, wxDefaultSize, wxSize(16, 16)},
        {"win32|shell32.dll|200", wxART_TOOLBAR, wxDefaultSize, wxSize(24, 24)},
        {"win32|shell32.dll|200", wxART_MESSAGE_BOX, wxDefaultSize, wxSize(32, 32)},
        {"win32|shell32.dll|200|48", wxART_OTHER, wxDefaultSize, wxSize(48, 48)},
        {"win32|shell32.dll|200|48", wxART_BUTTON, wxDefaultSize, wxSize(16, 16)},
        {"win32|shell32.dll|200|40|20", wxART_OTHER, wxDefaultSize, wxSize(40, 20)},
        {"win32|shell32.dll|200", wxART_OTHER, wxSize(20, 20), wxSize(20, 20)},
        {"win32|SHELL32.dll|-200", wxART_LIST, wxDefaultSize, wxSize(16, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.client.ToStdString());
        clearTraces();
        // The toolkit keeps the bitmaps it has made, so a trace line comes only from the first
        // request for a combination of id, client and size. The cases differ in at least one of
        // the three.
        const wxBitmap bitmap = wxArtProvider::GetBitmap(c.id, c.client, c.requested);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetSize(), c.expected);
        // The size alone would not tell the icon from a fallback picture of the same size; the OK
        // line does, and the count shows that the icon was loaded once.
        EXPECT_EQ(countTraces(std::string("ArtProviderWin32::CreateBitmap: ") + c.id + " = OK!\n"), 1u);
    }
    // Ids that differ only in the doubled separator and the sign name the same icon.
    EXPECT_TRUE(samePixels(wxArtProvider::GetBitmap("win32||shell32.dll|-200", wxART_MENU),
                           wxArtProvider::GetBitmap("win32|shell32.dll|200", wxART_MENU)));
}

TEST_F(ArtProviderWin32Test, FailuresTraceAndGiveTheFallbackPicture)
{
    struct Case {
        const char* id;
        const char* trace;
    };
    // A library that cannot be loaded and a resource that is absent from a loaded one are told
    // apart by the message and the error number. Resource 0 counts as an absent resource, not as a
    // malformed id.
    const Case cases[] = {
        {"win32|nosuch.dll|200", "failed to load icon container (#126)!\n"},
        {"win32|shell32.dll|1", "failed to load icon resource from container (#1814)!\n"},
        {"win32|shell32.dll|0", "failed to load icon resource from container (#1814)!\n"},
    };
    // Fetched at 16 by 16 because that is the size the button client gets by default; samePixels
    // would reject the same picture in another size.
    const wxBitmap missing = wxArtProvider::GetBitmap("wxART_MISSING_IMAGE", wxART_BUTTON, wxSize(16, 16));
    ASSERT_TRUE(missing.IsOk());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        clearTraces();
        const wxBitmap bitmap = provider().CreateBitmap(c.id, wxART_BUTTON, wxDefaultSize);
        EXPECT_TRUE(samePixels(bitmap, missing));
        // Just the failure is traced, not the fallback that follows. The assertion is fatal
        // because the next check reads the first entry.
        ASSERT_EQ(traces().size(), 1u);
        EXPECT_NE(traces()[0].find(std::string("ArtProviderWin32::CreateBitmap: ") + c.id + " = Error, " + c.trace),
                  std::string::npos)
            << traces()[0];
    }
    // Without a fallback id a failure gives nothing.
    TestedProvider bare(wxEmptyString);
    EXPECT_FALSE(bare.CreateBitmap("win32|nosuch.dll|200", wxART_BUTTON, wxDefaultSize).IsOk());
}

TEST_F(ArtProviderWin32Test, AFallbackOfItsOwnFormIsAskedForOnce)
{
    // A failing fallback of the provider's own form would ask for itself without end; it is
    // left to the providers below, here the one of the fixture, which gives its own fallback.
    auto* failing = new TestedProvider("win32|nosuch.dll|1");
    // Pushed last, this provider is asked before the one of the fixture.
    wxArtProvider::Push(failing);
    clearTraces();
    // The direct call fails for resource 200 and asks the stack for the fallback, resource 1. This
    // provider is asked first, fails and gives nothing, since the id is its own fallback; the
    // fixture's provider then fails on the same id and answers with the missing-image picture.
    // That makes one error line for 200 and two for 1.
    const wxBitmap bitmap = failing->CreateBitmap("win32|nosuch.dll|200", wxART_BUTTON, wxDefaultSize);
    // Removed before the comparison, so the reference picture comes from the stack as the fixture
    // set it up.
    wxArtProvider::Delete(failing);
    EXPECT_TRUE(samePixels(bitmap, wxArtProvider::GetBitmap("wxART_MISSING_IMAGE", wxART_BUTTON, wxSize(16, 16))));
    EXPECT_EQ(countTraces("win32|nosuch.dll|200 = Error"), 1u);
    EXPECT_EQ(countTraces("win32|nosuch.dll|1 = Error"), 2u); // once from each provider
}

TEST_F(ArtProviderWin32Test, OtherIdsFallThroughSilently)
{
    // The prefix is matched with its case, and a resource part is required. The provider has a
    // fallback id, so an empty result shows that it declined the id and did not merely fail to
    // load it.
    for (const char* id : {"WIN32|shell32.dll|200", "win32|shell32.dll"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(provider().CreateBitmap(id, wxART_MENU, wxDefaultSize).IsOk());
        EXPECT_TRUE(provider().CreateIconBundle(id, wxART_OTHER).IsEmpty());
    }
    // The toolkit's own ids still come from its providers.
    EXPECT_TRUE(wxArtProvider::GetBitmap(wxART_PRINT, wxART_MENU).IsOk());
    // Covers the print icon as well: the provider is asked for that id first and has to pass it on
    // without a trace.
    EXPECT_TRUE(tracesWith("ArtProviderWin32").empty());
}

TEST_F(ArtProviderWin32Test, IconBundles)
{
    const wxIconBundle info = provider().CreateIconBundle("win32|imageres.dll|81", wxART_OTHER);
    EXPECT_FALSE(info.IsEmpty());
    EXPECT_TRUE(traced("ArtProviderWin32::CreateIconBundle: win32|imageres.dll|81 = OK!\n"));

    // A library that exists without the icon group: an empty bundle, after the OK trace.
    clearTraces();
    // The OK line of a bundle reports that the library was loaded, not that it holds the icon, so
    // for bundles the trace alone does not prove success.
    EXPECT_TRUE(provider().CreateIconBundle("win32|imageres.dll|82", wxART_OTHER).IsEmpty());
    EXPECT_EQ(tracesWith("CreateIconBundle").size(), 1u);
    EXPECT_TRUE(traced("ArtProviderWin32::CreateIconBundle: win32|imageres.dll|82 = OK!\n"));
    // Asked through the toolkit, the id then comes as one icon through the bitmap's failure.
    const wxIconBundle single = wxArtProvider::GetIconBundle("win32|imageres.dll|82", wxART_OTHER);
    EXPECT_EQ(single.GetIconCount(), 1u);
    EXPECT_TRUE(traced("win32|imageres.dll|82 = Error, failed to load icon resource from container"));

    // An unknown library: its trace and the fallback's bundle.
    clearTraces();
    const wxIconBundle fallback = provider().CreateIconBundle("win32|nosuch.dll|81", wxART_OTHER);
    EXPECT_FALSE(fallback.IsEmpty());
    EXPECT_TRUE(
        traced("ArtProviderWin32::CreateIconBundle: win32|nosuch.dll|81 = Error, failed to load icon container (#126)!\n"));
    TestedProvider bare(wxEmptyString);
    // With no fallback id there is nothing to turn to, and the failed load gives an empty bundle.
    EXPECT_TRUE(bare.CreateIconBundle("win32|nosuch.dll|81", wxART_OTHER).IsEmpty());
}

TEST_F(ArtProviderWin32Test, EveryTableIconIsInTheTheme)
{
    // Ties the icon table to the installed theme: an entry whose picture the theme lacks fails
    // here, with its id in the message.
    for (const Ondari::ArtIcon& icon : Ondari::artIcons()) {
        const wxString id = wxString::Format("win32|%s|%u", icon.library, icon.resource);
        SCOPED_TRACE(id.ToStdString());
        clearTraces();
        const wxBitmap button = wxArtProvider::GetBitmap(id, wxART_BUTTON);
        EXPECT_TRUE(button.IsOk());
        EXPECT_EQ(button.GetSize(), wxSize(16, 16));
        // The fallback picture would also be valid and 16 by 16, so only this line shows that the
        // icon itself was found.
        EXPECT_TRUE(traced("ArtProviderWin32::CreateBitmap: " + id.ToStdString() + " = OK!\n"));
        EXPECT_GE(wxArtProvider::GetIconBundle(id, wxART_OTHER).GetIconCount(), 1u);
        EXPECT_TRUE(traced("ArtProviderWin32::CreateIconBundle: " + id.ToStdString() + " = OK!\n"));
    }
}

} // namespace
