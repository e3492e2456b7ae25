#pragma once
// Trace output: the program's only log. Every output is one piece of text framed by a prefix
// and a suffix and handed to the trace sink, which by default writes it to standard error as
// UTF-8 (wide text is converted, narrow text is taken as UTF-8 already). There are no levels
// and no files. Tests replace the sink to see what was traced.
#include <functional>
#include <string>
#include <string_view>

namespace Tuvrin {

// Put in front of / behind every narrow or wide output. Empty until the application sets the
// prefixes at start-up.
extern std::string debugPrefix;
extern std::wstring debugPrefixW;
extern std::string debugSuffix;
extern std::wstring debugSuffixW;

// Receives each complete output (prefix, text and suffix) as UTF-8.
using TraceSink = std::function<void(std::string_view utf8)>;

// Replaces the sink and returns the one used before; an empty function restores the default
// sink (standard error).
TraceSink setTraceSink(TraceSink sink);

void debugOutput(const std::string& text);
void debugOutput(const std::wstring& text);

// The text followed by "\r\n" (the suffix comes after the line end).
void debugLine(const std::string& text);
void debugLine(const std::wstring& text);

// printf-style (Tuvrin::formatV); adds no line end: formats carry their own "\n".
void debugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void debugPrintf(const wchar_t* format, ...);

// Text builders of the narrow output.
std::string debugLineText(const std::string& text);     // text + "\r\n"
std::string debugPrefixed(const std::string& text);     // debugPrefix + text
std::string appendDebugSuffix(const std::string& text); // text + debugSuffix

// True when a debugger traces this process (TracerPid in /proc/self/status is not 0).
bool isDebuggerAttached();

// For paths that must not be reached: traces "Breakpoint hit!" as a line and stops in the
// debugger (SIGTRAP) only when one is attached; otherwise it returns and the caller goes on.
void debugBreak();

} // namespace Tuvrin
