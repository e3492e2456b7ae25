#pragma once
// Records every program the code under test would start (file manager, PDF viewer, text editor)
// instead of starting it, for as long as it lives.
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
            return true;
        });
    }
    ~LaunchRecorder() { Tuvrin::setLauncher(previous_); }
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    // The argument vectors, in order.
    const std::vector<std::vector<std::string>>& launches() const { return launches_; }

private:
    Tuvrin::Launcher previous_;
    std::vector<std::vector<std::string>> launches_;
};

} // namespace Zorvel::Testing
