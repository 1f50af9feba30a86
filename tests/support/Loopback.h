#pragma once

#include <string>

namespace test {

/// A loopback address that no other running process picks, so that tests can listen on fixed ports side by
/// side. A listener on it sets SO_REUSEADDR, and only that, since a process that had the same id before may
/// have left connections in TIME_WAIT there.
std::string loopbackAddress();

/// The address of one more machine to play from: another on each call, and never a test's loopbackAddress().
/// Connections from it leave the choice of port to the connect, so that processes can share it.
std::string anotherMachine();

} // namespace test
