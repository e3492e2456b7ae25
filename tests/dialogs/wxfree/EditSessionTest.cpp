// The sequences of the list and settings dialogs, run against a store whose steps succeed or
// fail as each case says: which steps run, which message shows, what the dialog does next.
#include "dialogs/EditSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zorvel;

// A store that logs its steps ("setup load fill ") and fails the one named in `failing`; what
// keep kept is put back as "restore".
struct FakeStore {
    std::string failing;
    std::string calls;

    bool step(const char* name)
    {
        calls += std::string(name) + ' ';
        return failing != name;
    }

    EditSteps steps()
    {
        return {[this] { step("setup"); },
                [this] { return step("load"); },
                [this] { return step("fill"); },
                [this] { return step("takeBack"); },
                [this] { return step("save"); },
                [this] {
                    step("keep");
                    return [this] { step("restore"); };
                }};
    }
};

enum class Dialog { List, Sheet };
enum class Action { Open, Apply, OkPending, OkClean, Reset };

EditSession sessionFor(Dialog dialog)
{
    return dialog == Dialog::List ? EditSession::forList(L"Die Liste") : EditSession::forSheet(L"Die Werte");
}

EditOutcome run(EditSession& session, Action action, const EditSteps& steps)
{
    switch (action) {
    case Action::Open:
        return session.open(steps);
    case Action::Apply:
        return session.apply(steps);
    case Action::OkPending:
        return session.ok(steps, true);
    case Action::OkClean:
        return session.ok(steps, false);
    case Action::Reset:
        return session.reset(steps);
    }
    return {};
}

const EditOutcome nothing;
const EditOutcome reread{.reread = true};
const EditOutcome applied{.reread = true, .unchanged = true};
const EditOutcome closes{.close = true};
const EditOutcome unchanged{.unchanged = true};

EditOutcome failed(const wchar_t* message, bool readOnly = false)
{
    return {.message = message, .readOnly = readOnly};
}

TEST(EditSession, SequencesOfBothDialogs)
{
    using enum Dialog;
    using enum Action;
    const struct {
        Dialog dialog;
        const char* openFailing; // the step that fails while the dialog opens
        Action action;           // the user's action after the opening (Open: the opening itself)
        const char* failing;     // the step that fails in that action
        const char* calls;
        EditOutcome outcome;
    } cases[] = {
        // The opening; a failed read makes both read-only, a failed fill only the list.
        {List, "", Open, "", "setup load fill ", reread},
        {List, "", Open, "load", "setup load ", failed(L"Die Liste konnte nicht gelesen werden!", true)},
        {List, "", Open, "fill", "setup load fill ", failed(L"Die Liste konnte nicht geladen werden!", true)},
        {Sheet, "", Open, "", "setup load fill ", reread},
        {Sheet, "", Open, "load", "setup load ", failed(L"Die Werte konnten nicht gelesen werden!", true)},
        {Sheet, "", Open, "fill", "setup load fill ", failed(L"Die Werte konnten nicht geladen werden!")},

        // Apply writes, reads back and shows the file; it stops at the first failing step. An
        // edit that was not written whole leaves the store as it was kept; once the file is
        // written, the store holds it.
        {List, "", Apply, "", "keep takeBack save load fill ", applied},
        {List, "", Apply, "takeBack", "keep takeBack restore ", failed(L"Die Liste konnte nicht gespeichert werden!")},
        {List, "", Apply, "save", "keep takeBack save restore ", failed(L"Die Liste konnte nicht geschrieben werden!")},
        {List, "", Apply, "load", "keep takeBack save load ", failed(L"Die Liste konnte nicht gelesen werden!")},
        {List, "", Apply, "fill", "keep takeBack save load fill ", failed(L"Die Liste konnte nicht geladen werden!")},
        {Sheet, "", Apply, "", "keep takeBack save load fill ", applied},
        {Sheet, "", Apply, "save", "keep takeBack save restore ",
         failed(L"Die Werte konnten nicht geschrieben werden!")},

        // OK writes only pending changes and closes unless that failed.
        {List, "", OkClean, "", "", closes},
        {List, "", OkPending, "", "keep takeBack save ", closes},
        {List, "", OkPending, "takeBack", "keep takeBack restore ",
         failed(L"Die Liste konnte nicht gespeichert werden!")},
        {List, "", OkPending, "save", "keep takeBack save restore ",
         failed(L"Die Liste konnte nicht geschrieben werden!")},
        {Sheet, "", OkClean, "", "", closes},
        {Sheet, "", OkPending, "save", "keep takeBack save restore ",
         failed(L"Die Werte konnten nicht geschrieben werden!")},

        // Reset shows the store's data in memory again, without reading the file.
        {List, "", Reset, "", "fill ", unchanged},
        {List, "", Reset, "fill", "fill ", failed(L"Die Liste konnte nicht geladen werden!")},
        {Sheet, "", Reset, "", "fill ", unchanged},
        {Sheet, "", Reset, "fill", "fill ", failed(L"Die Werte konnten nicht geladen werden!")},

        // After a failed opening a list writes nothing, whatever reaches its buttons; Reset
        // still shows the store's data.
        {List, "load", Apply, "", "", nothing},
        {List, "load", OkPending, "", "", nothing},
        {List, "fill", Apply, "", "", nothing},
        {List, "fill", OkClean, "", "", nothing},
        {List, "load", Reset, "", "fill ", unchanged},
        // A settings dialog relies on its disabled OK and Apply instead, and after a failed
        // fill it is not read-only at all.
        {Sheet, "load", OkPending, "", "keep takeBack save ", closes},
        {Sheet, "load", Apply, "", "keep takeBack save load fill ", applied},
        {Sheet, "fill", Apply, "", "keep takeBack save load fill ", applied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.dialog == List ? "list" : "sheet") << ", opening fails at '"
                                          << c.openFailing << "', action " << static_cast<int>(c.action)
                                          << " fails at '" << c.failing << "'");
        EditSession session = sessionFor(c.dialog);
        FakeStore store;
        if (c.action != Open) {
            store.failing = c.openFailing;
            session.open(store.steps());
            store.calls.clear();
        }
        store.failing = c.failing;
        const EditOutcome outcome = run(session, c.action, store.steps());
        EXPECT_EQ(store.calls, c.calls);
        EXPECT_EQ(outcome.message, c.outcome.message);
        EXPECT_TRUE(outcome == c.outcome) << "readOnly " << outcome.readOnly << " reread " << outcome.reread
                                          << " unchanged " << outcome.unchanged << " close " << outcome.close;
    }
}

TEST(EditSession, WithoutAStoreNothingHappens)
{
    for (const Dialog dialog : {Dialog::List, Dialog::Sheet}) {
        EditSession session = sessionFor(dialog);
        for (const Action action : {Action::Open, Action::Apply, Action::OkPending, Action::OkClean, Action::Reset})
            EXPECT_TRUE(run(session, action, EditSteps{}) == nothing) << static_cast<int>(action);
    }
}

} // namespace
