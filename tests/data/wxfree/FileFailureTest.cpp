// The cause of a failed step on files in the user's words, after the step's own message.
#include "data/FileFailure.h"

#include "base/Files.h"
#include "base/FilesTesting.h"

#include "tests/base/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using Zorvel::fileErrorText;
using Zorvel::withFileError;

TEST(FileFailure, EachCauseHasItsSentence)
{
    const struct {
        int error;
        const wchar_t* text;
    } causes[] = {
        {0, L""},
        {ENOSPC, L"Der Datenträger ist voll."},
        {EDQUOT, L"Der Datenträger ist voll."},
        {EISDIR, L"An Stelle der Datei steht ein Verzeichnis."},
        {EACCES, L"Keine Berechtigung zum Schreiben."},
        {EPERM, L"Keine Berechtigung zum Schreiben."},
        {EROFS, L"Der Datenträger ist schreibgeschützt."},
        {EFBIG, L"Die Datei ist zu groß."},
        {ENXIO, L"An Stelle der Datei steht keine gewöhnliche Datei."},
        {ELOOP, L"An Stelle der Datei steht eine Verknüpfung."},
        {EEXIST, L"Der Name ist bereits vergeben."},
        {ENOENT, L"Die Datei oder ihr Verzeichnis existiert nicht."},
        {ENOTEMPTY, L"Das Verzeichnis ist nicht leer."},
        {ENAMETOOLONG, L"Der Name ist zu lang."},
        {EIO, L"Der Datenträger meldet einen Lese- oder Schreibfehler."},
        {Tuvrin::changedWhileCopied, L"Die Datei wurde während des Kopierens von einem anderen Programm verändert."},
        {EBUSY, L"Systemfehler 16."},
    };
    for (const auto& cause : causes)
        EXPECT_EQ(fileErrorText(cause.error), cause.text) << cause.error;
}

// The message keeps its text as its first line; the cause follows after an empty line, and only
// when a step of the file layer failed since the cause was cleared.
TEST(FileFailure, MessageNamesTheCauseOfTheLastFailedStep)
{
    const std::wstring message = L"Der Auftrag konnte nicht geschrieben werden!";
    Tuvrin::clearFileError();
    EXPECT_EQ(withFileError(message), message);

    const TuvrinTesting::ScratchDirectory folder;
    const std::wstring file = folder.wpath("01.cfg");
    Tuvrin::FilesTesting::injectFault(Tuvrin::FilesTesting::Call::Write, ENOSPC);
    EXPECT_FALSE(Tuvrin::writeFile(file, "Typ=Rechnung\r\n"));
    Tuvrin::FilesTesting::clearFaults();
    EXPECT_EQ(withFileError(message), message + L"\n\nDer Datenträger ist voll.");
    Tuvrin::clearFileError();
    EXPECT_EQ(withFileError(message), message);
}

} // namespace
