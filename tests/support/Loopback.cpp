#include "tests/support/Loopback.h"

#include <fmt/core.h>
#include <unistd.h>

namespace test {

std::string loopbackAddress() {
    const auto id = static_cast<unsigned>(getpid()); // at most 22 bits
    return fmt::format("127.{}.{}.{}", 1 + (id >> 16), (id >> 8) & 0xFF, id & 0xFF);
}

} // namespace test
