#pragma once
// Root of the base library's value objects: every newly built object takes the next number of
// one process-wide counter as its id. A copy keeps the id of its original.
#include <cstdint>

namespace Tuvrin {

class Base {
public:
    Base() : stId_(stCounter_++) {}
    Base(const Base&) = default;
    Base& operator=(const Base&) = default;

    std::uint64_t getId() const { return stId_; }

protected:
    std::uint64_t stId_;

private:
    // The program runs its objects on the one GUI thread, so the counter needs no lock.
    static inline std::uint64_t stCounter_ = 0;
};

} // namespace Tuvrin
