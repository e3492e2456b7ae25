/*
 * Runs the steps of a store for a dialog and turns the result into an EditOutcome. The public
 * sequences that touch the store go through run, where an empty message means success. Only open
 * sets the read-only state that apply and ok consult, so it has to come first.
 */
#include "dialogs/EditSession.h"

#include "base/Files.h"

#include <utility>

namespace Zorvel {

EditSession EditSession::forList(std::wstring subject)
{
    return EditSession({std::move(subject), L"konnte", true, true});
}

EditSession EditSession::forSheet(std::wstring subject)
{
    return EditSession({std::move(subject), L"konnten", false, false});
}

EditSession::EditSession(Rules rules)
    : oRules_(std::move(rules))
{
}

EditOutcome EditSession::open(const EditSteps& steps)
{
    // The test looks at load alone, so steps that set load must set the others too: calling an
    // empty std::function throws.
    if (!steps)
        return {};
    steps.setup();
    // Load runs apart from fill because its failure locks under either set of rules.
    EditOutcome outcome = run({{steps.load, L"gelesen"}}, {});
    if (!outcome.message.empty()) {
        bReadOnly_ = true;
    } else {
        outcome = run({{steps.fill, L"geladen"}}, {.reread = true});
        bReadOnly_ = !outcome.message.empty() && oRules_.failedFillLocks;
    }
    outcome.readOnly = bReadOnly_;
    return outcome;
}

EditOutcome EditSession::apply(const EditSteps& steps) const
{
    if (!steps || refusesWrites())
        return {};
    if (EditOutcome failed = write(steps, {}); !failed.message.empty())
        return failed;
    // The file is already written here, so a failed reread is reported without putting the store
    // back.
    return run({{steps.load, L"gelesen"}, {steps.fill, L"geladen"}}, {.reread = true, .unchanged = true});
}

EditOutcome EditSession::ok(const EditSteps& steps, bool changesPending) const
{
    if (!steps || refusesWrites())
        return {};
    if (!changesPending)
        return {.close = true};
    return write(steps, {.close = true});
}

EditOutcome EditSession::reset(const EditSteps& steps) const
{
    if (!steps)
        return {};
    // Not refused while read-only, since it writes nothing.
    return run({{steps.fill, L"geladen"}}, {.unchanged = true});
}

EditOutcome EditSession::run(std::initializer_list<Step> steps, const EditOutcome& success) const
{
    for (const Step& step : steps) {
        // Clears what earlier file work left behind, so failure reports only what this step met.
        Tuvrin::clearFileError();
        if (!step.run())
            return failure(step.verb);
    }
    return success;
}

EditOutcome EditSession::write(const EditSteps& steps, const EditOutcome& success) const
{
    const std::function<void()> restore = steps.keep();
    EditOutcome outcome = run({{steps.takeBack, L"gespeichert"}, {steps.save, L"geschrieben"}}, success);
    if (!outcome.message.empty())
        restore();
    return outcome;
}

EditOutcome EditSession::failure(const wchar_t* verb) const
{
    // A failed load with the subject "Die Artikelliste" from forList gives "Die Artikelliste
    // konnte nicht gelesen werden!".
    return {.message = oRules_.subject + L" " + oRules_.could + L" nicht " + verb + L" werden!",
            .fileError = Tuvrin::lastFileError()};
}

} // namespace Zorvel
