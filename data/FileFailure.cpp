/*
 * Turns an error number into a German sentence and joins it to a message. One overload only
 * fetches the file layer's last error and hands it to the other, which does the joining.
 */
#include "data/FileFailure.h"

#include "base/Files.h"

#include <cerrno>

namespace Zorvel {

std::wstring fileErrorText(int error)
{
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
    case EDQUOT:
        return L"Der Datenträger ist voll.";
    case EISDIR:
        return L"An Stelle der Datei steht ein Verzeichnis.";
    case EACCES:
    case EPERM:
        return L"Keine Berechtigung zum Schreiben.";
    case EROFS:
        return L"Der Datenträger ist schreibgeschützt.";
    case EFBIG:
        return L"Die Datei ist zu groß.";
    case ENXIO:
        return L"An Stelle der Datei steht keine gewöhnliche Datei.";
    case ELOOP:
        return L"An Stelle der Datei steht eine Verknüpfung.";
    case EEXIST:
        return L"Der Name ist bereits vergeben.";
    case ENOENT:
        return L"Die Datei oder ihr Verzeichnis existiert nicht.";
    case ENOTEMPTY:
        return L"Das Verzeichnis ist nicht leer.";
    case ENAMETOOLONG:
        return L"Der Name ist zu lang.";
    case EIO:
        return L"Der Datenträger meldet einen Lese- oder Schreibfehler.";
    // The file layer's own constant: as a case label it must differ from each errno value above,
    // or the switch does not compile.
    case Tuvrin::changedWhileCopied:
        return L"Die Datei wurde während des Kopierens von einem anderen Programm verändert.";
    default:
        return L"Systemfehler " + std::to_wstring(error) + L".";
    }
}

std::wstring withFileError(const std::wstring& message)
{
    // Read at the time of the call, so build the message before another file step can fail and
    // replace the error.
    return withFileError(message, Tuvrin::lastFileError());
}

std::wstring withFileError(const std::wstring& message, int error)
{
    // Error 0 gives an empty cause, and the message then stays without trailing blank lines.
    const std::wstring cause = fileErrorText(error);
    return cause.empty() ? message : message + L"\n\n" + cause;
}

} // namespace Zorvel
