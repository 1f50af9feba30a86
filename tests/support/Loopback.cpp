#include "tests/support/Loopback.h"

#include <fmt/core.h>
#include <unistd.h>

#include <atomic>

namespace test {

std::string loopbackAddress() {
    const auto id = static_cast<unsigned>(getpid()); // at most 22 bits
    return fmt::format("127.{}.{}.{}", 1 + (id >> 16), (id >> 8) & 0xFF, id & 0xFF);
}

std::string anotherMachine() {
    constexpr unsigned kHosts = 254; // of 1 to 254 in the last byte
    static std::atomic<unsigned> made = 0;
    const unsigned number = made++;
    return fmt::format("127.255.{}.{}", (number / kHosts) & 0xFF, 1 + number % kHosts);
}

} // namespace test
