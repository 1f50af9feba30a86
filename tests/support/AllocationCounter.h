#pragma once

#include <cstddef>

namespace test {

/// Counts the heap allocations that this thread makes from now on.
class AllocationCounter {
public:
    AllocationCounter();
    std::size_t count() const;

private:
    std::size_t m_start;
};

} // namespace test
