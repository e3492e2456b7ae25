#pragma once
// The outcome of checking one edited value of a settings sheet. The rules of each store are a
// plain function (section, key, pending text) -> PropertyCheck that a test can call without a
// window; applyPropertyCheck carries the outcome out on the sheet's wxEVT_PG_CHANGING event.
// The list stores check their grid cells with the same outcome.
#include <cstdint>
#include <optional>
#include <regex>
#include <string>

class wxPropertyGridEvent;
class wxString;

namespace Zorvel {

struct PropertyCheck {
    enum class Verdict {
        Accept, // the value is taken as it is
        Warn,   // the value is taken, but the user is told why it may not work
        Veto,   // the value is refused and the editor stays in the cell
    };

    static PropertyCheck accept(bool restartRequired = false);
    static PropertyCheck warn(std::wstring message);
    static PropertyCheck veto(std::wstring message, std::wstring filter = {});

    Verdict eVerdict_ = Verdict::Accept;
    // What the user is told ("Warnung" or "Fehler"); the technical details are added when shown.
    std::wstring sMessage_;
    // The text of the pattern that failed; empty for a check without pattern.
    std::wstring sFilter_;
    // The value was accepted but takes effect only after a restart of the program.
    bool bRestartRequired_ = false;
};

// The rules of one settings sheet: (section, key, pending value as text) -> outcome.
using PropertyRules = PropertyCheck (*)(const std::wstring& section, const std::wstring& key,
                                        const std::wstring& value);

// Accepts a text that the pattern matches whole; refuses any other with the message, naming the
// pattern text as filter. The caller decides about the empty text.
PropertyCheck checkPattern(const std::wstring& text, const std::wregex& pattern, const wchar_t* patternText,
                           std::wstring message);

// Refuses a whole number below zero with the message; a number too large for any integer reads
// as the limit of its sign, so it still counts. Any other text is accepted.
PropertyCheck checkNotNegative(const std::wstring& text, std::wstring message);

// The whole number a text typed into a settings sheet holds: digits with at most a sign in
// front, nothing else, within the range of the files' signed 32-bit numbers. None for any other
// text, the empty one included: stored, it would be 0 or the limit of the range instead of what
// was typed.
std::optional<std::int32_t> readWholeNumber(const std::wstring& text);

// Refuses a text that holds a character the files cannot keep (they are Windows-1252 and would
// hold "?" instead), naming the first such character and its code point:
// "Das Zeichen "Ł" (U+0141) kann nicht gespeichert werden!". Accepts every other text. Every
// text the user types or chooses passes this check before any other.
PropertyCheck checkStorable(const std::wstring& text);

// The pending (not yet stored) value of a wxEVT_PG_CHANGING event as text.
std::wstring pendingText(const wxPropertyGridEvent& event);

// Carries a check out on a wxEVT_PG_CHANGING event: a refused edit keeps the editor in the cell
// and marks it (the grid itself shows no message and does not beep); a veto or a warning shows
// its message with the technical details, parented to the window holding the property grid.
// One refused entry gives one message: while the property still stands refused with that very
// text (the grid takes the edit again when it loses the focus), it is refused silently.
// The store's restart flag is the caller's business.
void applyPropertyCheck(wxPropertyGridEvent& event, const wxString& section, const wxString& key,
                        const PropertyCheck& check);

// Checks the pending value of the event's property, named by (section, key): first that the
// files can store it, then with the sheet's rules (none: every storable value passes); carries
// the outcome out and returns it for its restart flag.
PropertyCheck checkPendingValue(wxPropertyGridEvent& event, const wxString& section, const wxString& key,
                                PropertyRules rules);

} // namespace Zorvel
