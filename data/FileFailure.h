#pragma once
// The cause of a failed step on files, in the user's words: the file layer keeps the error that
// its last failed step met (Tuvrin::lastFileError), and the step's message names it on a line of
// its own after the message's own text.
//
//     Tuvrin::clearFileError();
//     if (!store.save())
//         showMessage(withFileError(L"Der Auftrag konnte nicht geschrieben werden!"), MessageKind::Error);
#include <string>

namespace Zorvel {

// The sentence that names the cause `error` (an errno value, as Tuvrin::lastFileError gives it):
// "Der Datenträger ist voll.", "An Stelle der Datei steht ein Verzeichnis.", "Keine Berechtigung
// zum Schreiben.", ...; the error number for one without a sentence of its own; empty for 0.
std::wstring fileErrorText(int error);

// The message followed by an empty line and the cause of the last failed step of the file layer
// in this thread; the message alone when none is known.
std::wstring withFileError(const std::wstring& message);
// The same with the cause `error` that the step met.
std::wstring withFileError(const std::wstring& message, int error);

} // namespace Zorvel
