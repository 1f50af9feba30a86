#pragma once

#include <string>

namespace test {

/// A loopback address that no other running process picks, so that tests can listen on fixed ports side by
/// side.
std::string loopbackAddress();

} // namespace test
