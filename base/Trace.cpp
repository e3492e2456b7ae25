/*
 * Frames each text with the process-wide prefix and suffix and passes it to a single replaceable
 * sink. The line and printf forms only build their text and end in debugOutput, where the framing
 * happens, so a text is framed once. Narrow and wide output read separate globals, and a prefix
 * set in one form does not show in the other.
 */
#include "base/Trace.h"

#include "base/Convert.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <fstream>

namespace Tuvrin {

std::string debugPrefix;
std::wstring debugPrefixW;
std::string debugSuffix;
std::wstring debugSuffixW;

namespace {

void writeToStandardError(std::string_view utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

TraceSink& currentSink()
{
    // Built at the first call, so output traced while other globals are still being constructed
    // finds a sink.
    static TraceSink sink = writeToStandardError;
    return sink;
}

} // namespace

TraceSink setTraceSink(TraceSink sink)
{
    TraceSink previous = std::move(currentSink());
    // Calling an empty std::function throws, so the default takes its place here.
    currentSink() = sink ? std::move(sink) : TraceSink(writeToStandardError);
    return previous;
}

std::string debugLineText(const std::string& text)
{
    return text + "\r\n";
}

std::string debugPrefixed(const std::string& text)
{
    return debugPrefix + text;
}

std::string appendDebugSuffix(const std::string& text)
{
    return text + debugSuffix;
}

void debugOutput(const std::string& text)
{
    currentSink()(appendDebugSuffix(debugPrefixed(text)));
}

void debugOutput(const std::wstring& text)
{
    currentSink()(toUtf8(debugPrefixW + text + debugSuffixW));
}

void debugLine(const std::string& text)
{
    debugOutput(debugLineText(text));
}

void debugLine(const std::wstring& text)
{
    debugOutput(text + L"\r\n");
}

void debugPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    debugOutput(text);
}

void debugPrintf(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring text = formatV(format, args);
    va_end(args);
    debugOutput(text);
}

bool isDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // What follows the key, its leading tab included, goes to toULong. If the file cannot be
        // opened, the loop never runs and the answer is false.
        static constexpr std::string_view kKey = "TracerPid:";
        if (line.starts_with(kKey))
            return toULong(line.substr(kKey.size())) != 0;
    }
    return false;
}

void debugBreak()
{
    debugLine("Breakpoint hit!");
    // Without a debugger SIGTRAP would by default end the process.
    if (isDebuggerAttached())
        std::raise(SIGTRAP);
}

} // namespace Tuvrin
