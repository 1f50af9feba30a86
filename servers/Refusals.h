#pragma once

#include <fmt/core.h>

#include <string_view>

namespace servers {

/// Writes an error line for a refused handshake, logon, signature or move. So that a flood cannot fill the
/// log, at most a few lines a second go out, and the next line that does counts those left out.
void logRefusal(std::string_view line);

/// Moves the clock of the lines' allowance on by `seconds`; the servers' poll does, with the rooms' clock.
void advanceRefusals(double seconds);

template <typename... Args>
void refused(fmt::format_string<Args...> format, Args&&... args) {
    logRefusal(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace servers
