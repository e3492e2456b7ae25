// The twelve validation patterns and the helpers that keep long input from overflowing the
// stack of the standard library's matcher.
#include "data/ValidationPatterns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row per check. The name only labels a failure message; the regex is held by address, so the
// row tests the program's own object. The text is a std::wstring rather than a literal because one
// row builds its text by repetition.
struct Case {
    const char* pattern;
    const std::wregex* regex;
    std::wstring text;
    bool accepted;
};

// Rows for a pattern sit close to both sides of its borders: a BIC passes with 8 or 11 characters
// and fails with 10, and "DE00" plus 31 digits makes an IBAN of 35 characters, which is refused.
// The time pattern is left out because it is meant for the start of a line and has its own test.
// LongInputNeitherCrashesNorMatches walks this table too, using just the name and the regex, so a
// pattern added here is also run against its long texts.
const Case cases[] = {
    {"Bic", &Zorvel::regexBic, L"DEUTDEFF", true},
    {"Bic", &Zorvel::regexBic, L"DEUTDEFF500", true},
    {"Bic", &Zorvel::regexBic, L"DEUTDEFF50", false},
    {"Bic", &Zorvel::regexBic, L"deutdeff", false},
    {"Bic", &Zorvel::regexBic, L"DEU1DEFF", false},
    {"Email", &Zorvel::regexEmail, L"max.muster+x@example.com", true},
    {"Email", &Zorvel::regexEmail, L"a@b.c-d.e", true},
    {"Email", &Zorvel::regexEmail, L"max@example", false},
    {"Email", &Zorvel::regexEmail, L"max muster@example.com", false},
    {"Email", &Zorvel::regexEmail, L"", false},
    {"Fraction", &Zorvel::regexFraction, L"1/4", true},
    {"Fraction", &Zorvel::regexFraction, L"15/60", true},
    {"Fraction", &Zorvel::regexFraction, L"-1/4", false},
    {"Fraction", &Zorvel::regexFraction, L"1/", false},
    {"Fraction", &Zorvel::regexFraction, L"0,25", false},
    {"Iban", &Zorvel::regexIban, L"DE00123456789012345678", true},
    {"Iban", &Zorvel::regexIban, L"DE001", true},
    {"Iban", &Zorvel::regexIban, L"DE00 1234 5678", false},
    {"Iban", &Zorvel::regexIban, L"de00123456", false},
    {"Iban", &Zorvel::regexIban, L"DE00" + std::wstring(31, L'1'), false},
    {"ConfigFile", &Zorvel::regexConfigFile, L"01.cfg", true},
    {"ConfigFile", &Zorvel::regexConfigFile, L"1.cfg", false},
    {"ConfigFile", &Zorvel::regexConfigFile, L"01xcfg", false},
    {"ConfigFile", &Zorvel::regexConfigFile, L"01.cfg.bak", false},
    {"Section", &Zorvel::regexSection, L"07", true},
    {"Section", &Zorvel::regexSection, L"100", false},
    {"Section", &Zorvel::regexSection, L"", false},
    {"Phone", &Zorvel::regexPhone, L"+49 30 1234 5678", true},
    {"Phone", &Zorvel::regexPhone, L"0049 (030) 123-456", true},
    {"Phone", &Zorvel::regexPhone, L"030/123.45", true},
    {"Phone", &Zorvel::regexPhone, L"030 12a45", false},
    {"Phone", &Zorvel::regexPhone, L"", false},
    {"Initials", &Zorvel::regexInitials, L"MMu", true},
    {"Initials", &Zorvel::regexInitials, L"AB1", true},
    {"Initials", &Zorvel::regexInitials, L"abc", false},
    {"Initials", &Zorvel::regexInitials, L"ABC", false},
    {"Initials", &Zorvel::regexInitials, L"MMus", false},
    {"VatId", &Zorvel::regexVatId, L"DE123456789", true},
    {"VatId", &Zorvel::regexVatId, L"DE 1234", true},
    {"VatId", &Zorvel::regexVatId, L"DE123", false},
    {"VatId", &Zorvel::regexVatId, L"DE1234567890123", false},
    {"TaxNumber", &Zorvel::regexTaxNumber, L"123/456/78901", true},
    {"TaxNumber", &Zorvel::regexTaxNumber, L"12/345/67890", true},
    {"TaxNumber", &Zorvel::regexTaxNumber, L"123456789012", true},
    {"TaxNumber", &Zorvel::regexTaxNumber, L"12345678901", false},
    {"TaxNumber", &Zorvel::regexTaxNumber, L"1234/456/78901", false},
    {"Web", &Zorvel::regexWeb, L"", true},
    {"Web", &Zorvel::regexWeb, L"example", true},
    {"Web", &Zorvel::regexWeb, L"www.example.com", true},
    {"Web", &Zorvel::regexWeb, L"https://www.example-shop.de", true},
    {"Web", &Zorvel::regexWeb, L"ftp://example.com", false},
    {"Web", &Zorvel::regexWeb, L"www.example.com/pfad", false},
    {"Web", &Zorvel::regexWeb, L"a.example.com", false},
};

TEST(ValidationPatterns, AcceptAndReject)
{
    for (const Case& c : cases) {
        EXPECT_EQ(Zorvel::matchesWhole(c.text, *c.regex), c.accepted)
            << c.pattern << " on \"" << std::string(c.text.begin(), c.text.end()) << "\"";
    }
}

TEST(ValidationPatterns, GroupsOfTheNumberPatterns)
{
    // The match results hold iterators into the searched string, not copies. The strings therefore
    // need to be named variables that are still alive when a group is read.
    std::wsmatch groups;
    const std::wstring file = L"42.cfg";
    // ASSERT rather than EXPECT, because the group read next means something only after a match.
    ASSERT_TRUE(Zorvel::matchesWhole(file, Zorvel::regexConfigFile, groups));
    EXPECT_EQ(groups[1].str(), L"42");
    const std::wstring section = L"07";
    ASSERT_TRUE(Zorvel::matchesWhole(section, Zorvel::regexSection, groups));
    EXPECT_EQ(groups[1].str(), L"07");
}

TEST(ValidationPatterns, TimeAtTheStartOfALine)
{
    std::wsmatch groups;
    const std::wstring line = L"08:15 Anfahrt und Aufbau";
    ASSERT_TRUE(Zorvel::matchesStart(line, Zorvel::regexTime, groups));
    EXPECT_EQ(groups[1].str(), L"08:15");
    for (const std::wstring text : {L" 08:15", L"8:15", L""})
        EXPECT_FALSE(Zorvel::matchesStart(text, Zorvel::regexTime, groups));
    // A whole-text check of the time pattern wants nothing after the time.
    EXPECT_FALSE(Zorvel::matchesWhole(line, Zorvel::regexTime));
}

TEST(ValidationPatterns, LongInputNeitherCrashesNorMatches)
{
    // Texts of this length overflowed the stack of the standard matcher.
    const std::wstring digits(100000, L'1');
    // A run of letters gets further than digits in patterns such as the web one, which accepts a
    // bare word like "example".
    const std::wstring letters(100000, L'a');
    for (const Case& c : cases) {
        // The phone pattern accepts a run of ones up to maxPatternInput, as LimitIsInclusive
        // shows, so here it is the length that gets the text refused and not its content.
        EXPECT_FALSE(Zorvel::matchesWhole(digits, *c.regex)) << c.pattern;
        EXPECT_FALSE(Zorvel::matchesWhole(letters, *c.regex)) << c.pattern;
    }
    std::wsmatch groups;
    // Starts with two digits and ends in ".cfg" like a valid name, and goes through the overload
    // that fills groups.
    const std::wstring longName = L"12" + std::wstring(100000, L' ') + L".cfg";
    EXPECT_FALSE(Zorvel::matchesWhole(longName, Zorvel::regexConfigFile, groups));

    // Length alone must not make matchesStart refuse: this line has 100006 characters and its time
    // is still found.
    const std::wstring protocol = L"23:59 " + std::wstring(100000, L'x');
    ASSERT_TRUE(Zorvel::matchesStart(protocol, Zorvel::regexTime, groups));
    EXPECT_EQ(groups[1].str(), L"23:59");
    EXPECT_FALSE(Zorvel::matchesStart(digits, Zorvel::regexTime, groups));
}

TEST(ValidationPatterns, PhoneScanAcceptsExactlyWhatThePatternAccepts)
{
    // Every text of up to six characters from one representative of each class the pattern
    // tells apart: "0" (prefix), another digit, "+", "(", ")", two separators and a letter.
    const std::wstring alphabet = L"01+() -x";
    // One buffer shared by the whole recursion. Each level appends a character, descends and
    // removes it again, so the loop finds the text as it left it.
    std::wstring text;
    std::size_t compared = 0;
    // The lambda receives itself as a parameter because it cannot name itself inside its own
    // initializer. It has to return void, since ASSERT_EQ leaves the function with a plain return.
    const auto compare = [&](const auto& self, std::size_t length) -> void {
        // A failed ASSERT_EQ ends only the innermost call; without this check the outer loops
        // would go on comparing and reporting.
        if (HasFatalFailure())
            return; // the first difference is enough
        // Compared before the length check, so the empty text and those of full length are covered
        // as well.
        ASSERT_EQ(Zorvel::matchesWhole(text, Zorvel::regexPhone), std::regex_match(text, Zorvel::regexPhone))
            << "\"" << std::string(text.begin(), text.end()) << "\"";
        ++compared;
        if (length == 6)
            return;
        for (const wchar_t c : alphabet) {
            text.push_back(c);
            self(self, length + 1);
            text.pop_back();
        }
    };
    compare(compare, 0);
    // Eight characters at lengths 0 to 6 give 1 + 8 + 64 + 512 + 4096 + 32768 + 262144 = 299593
    // texts. A changed alphabet or depth needs a new total here.
    ASSERT_EQ(compared, 299'593u);

    // Adds the separators "." and "/", which the alphabet lacks, and numbers longer than six
    // characters.
    for (const std::wstring phone : {L"+49 (30) 123.45/67-8", L"0049/30.123", L"(030)/123", L"00(1)2"})
        EXPECT_EQ(Zorvel::matchesWhole(phone, Zorvel::regexPhone), std::regex_match(phone, Zorvel::regexPhone));
}

TEST(ValidationPatterns, PhoneCheckOfLongTextsTakesNoTime)
{
    // The standard matcher took seconds on each of these; the scan takes microseconds.
    const std::wstring digits(999, L'1');
    // Each text has 1000 characters and goes wrong only at the final "x", so a backtracking
    // matcher would try many ways of splitting the run before giving up.
    const std::wstring refused[] = {digits + L"x", L"+" + digits.substr(1) + L"x", L"(" + digits.substr(1) + L"x",
                                    L"00" + std::wstring(997, L' ') + L"x"};
    for (const std::wstring& text : refused)
        EXPECT_FALSE(Zorvel::matchesWhole(text, Zorvel::regexPhone));
    std::wsmatch groups;
    EXPECT_FALSE(Zorvel::matchesWhole(refused[0], Zorvel::regexPhone, groups));
    // The second refused text without its "x", 999 characters long, is accepted. It also means
    // maxPatternInput cannot drop below 999 without failing here.
    EXPECT_TRUE(Zorvel::matchesWhole(L"+" + digits.substr(1), Zorvel::regexPhone));
}

TEST(ValidationPatterns, LimitIsInclusive)
{
    // The helper's limit must not reject what the fields really hold.
    const std::wstring phone(Zorvel::maxPatternInput, L'1');
    EXPECT_TRUE(Zorvel::matchesWhole(phone, Zorvel::regexPhone));
    // One more digit leaves the content just as valid, so only the limit can cause this refusal.
    EXPECT_FALSE(Zorvel::matchesWhole(phone + L"1", Zorvel::regexPhone));
}

} // namespace
