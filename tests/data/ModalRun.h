#pragma once
// A modal dialog answered by a function of the test: wxTEST_DIALOG(code, ModalRun<Dialog>(work))
// expects `code` to show a Dialog modally and runs `work` on it in place of the user; the modal
// run ends with what `work` returns.
#include <functional>
#include <utility>

#include <wx/testing.h>

namespace Zorvel::Testing {

template <class Dialog>
class ModalRun : public wxExpectModalBase<Dialog> {
public:
    explicit ModalRun(std::function<int(Dialog&)> work)
        : work_(std::move(work))
    {
    }

protected:
    int OnInvoked(Dialog* dialog) const override { return work_(*dialog); }

private:
    std::function<int(Dialog&)> work_;
};

} // namespace Zorvel::Testing
