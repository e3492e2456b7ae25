#pragma once
// Records every program the code under test would start (file manager, PDF viewer, text editor)
// instead of starting it, for as long as it lives. Each launch succeeds unless the test says
// that nothing could open what was launched.
#include "base/System.h"

#include <string>
#include <vector>

namespace Zorvel::Testing {

class LaunchRecorder {
public:
    LaunchRecorder()
    {
        previous_ = Tuvrin::setLauncher([this](const std::vector<std::string>& argv) {
            launches_.push_back(argv);
            return succeeds_;
        });
    }
    ~LaunchRecorder() { Tuvrin::setLauncher(previous_); }
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    // From now on, the launches fail as xdg-open does when no program can open the file.
    void failLaunches() { succeeds_ = false; }
    // The argument vectors, in order.
    const std::vector<std::vector<std::string>>& launches() const { return launches_; }

private:
    Tuvrin::Launcher previous_;
    std::vector<std::vector<std::string>> launches_;
    bool succeeds_ = true;
};

} // namespace Zorvel::Testing
