#pragma once
// The two entry points of the optional log window: the main window's log command shows it,
// the application destroys it when it exits. The program creates no log window, so both find
// nothing to act on; they are safe to call at any time and more than once.
namespace Ondari::Log {

// Shows and raises the log window with its newest lines in view, when there is one.
void show();

// Deletes the log window and the two log objects, once, when the log is active.
void destroy();

} // namespace Ondari::Log
