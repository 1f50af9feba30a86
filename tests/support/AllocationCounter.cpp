#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t allocations = 0;
}

#ifdef __SANITIZE_ADDRESS__

// The sanitizer keeps its own operator new, and with it its checks, and calls this for every allocation.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocations;
}

#else

void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size > 0 ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

#endif

namespace test {

AllocationCounter::AllocationCounter() : m_start(allocations) {}

std::size_t AllocationCounter::count() const {
    return allocations - m_start;
}

} // namespace test
