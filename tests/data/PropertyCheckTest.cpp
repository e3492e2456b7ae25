// Whole numbers as a person types them into a settings sheet: what a whole-number property
// takes, and what it refuses instead of storing 0 or the limit of the range.
#include "data/PropertyCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include <wx/string.h>

namespace {

TEST(PropertyCheckTest, WholeNumbersAreTakenOnlyWholeAndInRange)
{
    const std::wstring huge = std::wstring(400, L'9');
    const struct {
        std::wstring typed;
        std::optional<std::int32_t> read; // none: refused
    } cases[] = {
        {L"14", 14},
        {L"+30", 30},
        {L"-1", -1}, // a sheet's own rule may still refuse it
        {L"007", 7},
        {L"2147483647", 2147483647},
        {L"-2147483648", -2147483647 - 1},
        {L"2147483648", std::nullopt}, // stored, it would be held at the limit
        {L"-2147483649", std::nullopt},
        {huge, std::nullopt},
        {L"abc", std::nullopt},
        {L"30,5", std::nullopt},
        {L"1.000", std::nullopt},
        {L"3 0", std::nullopt},
        {L" 30", std::nullopt},
        {L"0x1F", std::nullopt},
        {L"+", std::nullopt},
        {L"--1", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zorvel::readWholeNumber(c.typed), c.read) << wxString(c.typed);
}

} // namespace
