/*
 * Checks an order id in two ways: isValidOrderId gives a plain yes or no, typedOrderIdProblem a
 * message for the user that stays empty when the id can be used.
 */
#include "orders/OrderId.h"

#include <gtest/gtest.h>

namespace Zorvel {
namespace {

TEST(OrderIdTest, AcceptsPlainDirectoryNamesOnly)
{
    // Only the exact names "." and ".." are refused among dotted ones, so "..." and ".hidden"
    // pass. Control characters count as forbidden too, including U+007F and U+0085.
    const struct {
        std::wstring id;
        bool valid;
    } cases[] = {
        {L"Müller 2026", true}, {L"A", true},        {L"...", true},      {L".hidden", true},
        {L"", false},           {L".", false},       {L"..", false},      {L"../x", false},
        {L"a\\b", false},       {L"a:b", false},     {L"a*b", false},     {L"a?b", false},
        {L"a\"b", false},       {L"a<b", false},     {L"a>b", false},     {L"a|b", false},
        {L"a\nb", false},       {L"a\tb", false},    {L"a\x7f", false},   {L"a\x85", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidOrderId(c.id), c.valid) << std::string(c.id.begin(), c.id.end());
}

TEST(OrderIdTest, ATypedIdIsRefusedForForbiddenCharactersFirstThenForWhatTheFilesCannotHold)
{
    const std::wstring forbidden = L"Ein Dateiname darf keines der folgenden Zeichen enthalten:\n\\ / : * ? \" < > |";
    const struct {
        // "Łódź/1" has both problems and gets the forbidden-character text, which fixes the order
        // of the checks. ".." gets that same text although it contains none of the characters
        // listed.
        std::wstring id;
        std::wstring problem;
    } cases[] = {
        {L"Müller 2026", L""},
        {L"..", forbidden},
        {L"Łódź/1", forbidden},
        {L"Łódź", L"Das Zeichen \"Ł\" (U+0141) kann nicht gespeichert werden!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typedOrderIdProblem(c.id), c.problem) << std::string(c.id.begin(), c.id.end());
}

} // namespace
} // namespace Zorvel
