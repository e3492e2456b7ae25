#pragma once
// Faults of the file layer (base/FilesTesting.h) aimed at one file of a step: the disk full at
// the data file, a protocol that cannot be made, the order's folder moved just as a file of it
// is written.
#include "base/FilesTesting.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Zorvel::Testing {

// Runs `action` just before the `occurrence`-th file made for `name` (0: the first) is created:
// the temporary file of a whole-file write or a copy, each made under a hidden name after the
// file's. Replaces what was set to run before a file is created.
inline void beforeFileMade(const std::string& name, int occurrence, std::function<void()> action)
{
    auto made = std::make_shared<int>(0);
    Tuvrin::FilesTesting::setBeforeCreatingFile([=](const std::string& created) {
        if (std::filesystem::path(created).filename().string().starts_with("." + name + ".") &&
            (*made)++ == occurrence)
            action();
    });
}

// The creation (Call::Create) or the first write (Call::Write) of that file fails with `error`.
inline void failFile(const std::string& name, Tuvrin::FilesTesting::Call call, int error, int occurrence = 0)
{
    beforeFileMade(name, occurrence, [=] { Tuvrin::FilesTesting::injectFault(call, error); });
}

// Ends the faults and what runs before a file is created.
inline void endFileFaults()
{
    Tuvrin::FilesTesting::setBeforeCreatingFile({});
    Tuvrin::FilesTesting::clearFaults();
}

} // namespace Zorvel::Testing
