// The placement record: its registry path and its defaults.
#include "guilib/RememberWindow.h"

#include <gtest/gtest.h>

namespace {

using Ondari::RememberWindowData;

TEST(RememberWindowData, KeyPathNeedsAllThreeNames)
{
    EXPECT_EQ(RememberWindowData::keyPath(L"Quenfa", L"Zorvel-Kelvo", L"dlgInfo"),
              L"Software/Quenfa/Zorvel-Kelvo/RememberWindow/dlgInfo");
    EXPECT_EQ(RememberWindowData::keyPath(L"", L"Zorvel-Kelvo", L"dlgInfo"), L"");
    EXPECT_EQ(RememberWindowData::keyPath(L"Quenfa", L"", L"dlgInfo"), L"");
    EXPECT_EQ(RememberWindowData::keyPath(L"Quenfa", L"Zorvel-Kelvo", L""), L"");
}

TEST(RememberWindowData, WithoutRecordsOnlyTheNameIsSet)
{
    // The program leaves the memory without records: nothing is read.
    const RememberWindowData data(L"dlgInfo");
    EXPECT_EQ(data.sName, L"dlgInfo");
    EXPECT_FALSE(data.bMaximized);
    EXPECT_EQ(data.oPosition, wxPoint(0, 0));
    EXPECT_EQ(data.oSize, wxSize(0, 0));

    RememberWindowData copy;
    copy = data;
    EXPECT_EQ(copy.sName, L"dlgInfo");
}

} // namespace
