#pragma once
// One edit of a store's file in a list or settings dialog, without any window: the dialog hands
// over the store's steps, the session runs them in fixed sequences and says what the dialog is
// to do next. Each sequence stops at its first failing step and reports it as
// "<subject> <konnte|konnten> nicht <gelesen|geladen|gespeichert|geschrieben> werden!", with what
// the step met on files (a full disk, a folder at the file's name) for the dialog to name:
//
//   opening:  setup, load, fill
//   Apply:    keep, takeBack, save, load, fill; then nothing is left to apply or reset
//   OK:       only with changes pending: keep, takeBack, save; then the dialog closes
//   Reset:    fill from the store's data in memory; then nothing is left to apply or reset
//
// An edit reaches the store only once it is written: when takeBack or save fails, the store is
// put back as keep found it, so its record, and every document made from it, stays as the file
// holds it. After a failure the dialog stays open as it is (Apply keeps its state, the view the
// user's edits), so the user may try again; Reset shows the stored values. Without a store every
// sequence does nothing; OK does not even close.
//
// When the opening fails the view does not hold the file's data, and one edit written back
// would put the view's leftovers over the file: the dialog turns read-only. The list dialogs
// and the settings dialogs differ here (see Rules), and each keeps its own way.
#include <functional>
#include <initializer_list>
#include <string>

namespace Zorvel {

// The steps of one store as a dialog drives it; all empty when the dialog has no store. Each
// step but `setup` tells whether it succeeded.
struct EditSteps {
    // Builds the view's rows or properties, before anything is read.
    std::function<void()> setup;
    // Reads the file into the store ("gelesen").
    std::function<bool()> load;
    // Shows the store's data in the view ("geladen").
    std::function<bool()> fill;
    // Takes the view's data into the store ("gespeichert").
    std::function<bool()> takeBack;
    // Writes the store's data to the file ("geschrieben").
    std::function<bool()> save;
    // Keeps what the store holds in memory, before takeBack changes it; the function returned
    // puts it back (Provider::keepState).
    std::function<std::function<void()>()> keep;

    explicit operator bool() const { return static_cast<bool>(load); }
};

// What the dialog does after a sequence; the default is nothing at all.
struct EditOutcome {
    // The error to show; empty when no step failed.
    std::wstring message = {};
    // What the failed step met on files (Tuvrin::lastFileError: a full disk, a folder at the
    // file's name, ...), for the message to name; 0 when it met nothing of the kind.
    int fileError = 0;
    // Nothing can be edited or written any more: editing and OK off, Apply never on.
    bool readOnly = false;
    // The view shows the file as just read (after the opening and Apply).
    bool reread = false;
    // The view shows what is written: Apply and Reset off.
    bool unchanged = false;
    bool close = false;

    bool operator==(const EditOutcome&) const = default;
};

class EditSession {
public:
    // A list dialog: read-only after any failed opening step, and then it writes nothing.
    static EditSession forList(std::wstring subject);
    // A settings dialog: read-only only after a failed read; its disabled OK and Apply are
    // what keeps it from writing.
    static EditSession forSheet(std::wstring subject);

    EditOutcome open(const EditSteps& steps);
    EditOutcome apply(const EditSteps& steps) const;
    // `changesPending`: Apply is enabled, the view holds changes not written yet.
    EditOutcome ok(const EditSteps& steps, bool changesPending) const;
    EditOutcome reset(const EditSteps& steps) const;

private:
    struct Rules {
        // Begins every message, e.g. "Die Artikelliste".
        std::wstring subject;
        // "konnte" or "konnten", as the subject needs.
        std::wstring could;
        // Not only a failed read but also a failed fill at opening makes the dialog read-only.
        bool failedFillLocks = false;
        // While read-only, Apply and OK do nothing even when they are reached with their
        // buttons disabled.
        bool lockedRefusesWrites = false;
    };

    explicit EditSession(Rules rules);

    // Runs the steps in order up to the first that fails; that step's outcome, or `success`.
    struct Step {
        const std::function<bool()>& run;
        const wchar_t* verb;
    };
    EditOutcome run(std::initializer_list<Step> steps, const EditOutcome& success) const;
    // takeBack and save, or, when either fails, the store put back as it was before.
    EditOutcome write(const EditSteps& steps, const EditOutcome& success) const;
    EditOutcome failure(const wchar_t* verb) const;
    bool refusesWrites() const { return bReadOnly_ && oRules_.lockedRefusesWrites; }

    Rules oRules_;
    bool bReadOnly_ = false;
};

} // namespace Zorvel
