#pragma once

#include <string>

namespace engine {

/// The local address that connections and web requests go out from. Empty, as it is for a player, lets the
/// system choose. Tests give their clients an address of their own, as a player on another machine has, so
/// that the servers tell them apart. Set it on the main thread, before the requests that it is for.
void setSourceAddress(std::string address);
const std::string& sourceAddress();

} // namespace engine
