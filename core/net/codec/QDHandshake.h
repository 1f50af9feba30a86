#pragma once

#include "protocol/Command.h"

#include <array>
#include <string_view>

/// Main command 0 belongs to the connection itself and never reaches its owner.
namespace QDKernel {

inline constexpr u16 kMain = 0;
inline constexpr TCP_Command kProbe{kMain, 1};        ///< From the server; the client echoes it.
inline constexpr TCP_Command kHandshake{kMain, 2};    ///< The client's first frame, a QDHandshake.
inline constexpr TCP_Command kHeartbeat{kMain, 1000}; ///< From an idle client; any frame answers it.

} // namespace QDKernel

/// Shows that the client knows the permission key.
struct QDHandshake {
    i32 first = 0;
    i32 second = 0;
    std::array<char, 32> digest{};

    static QDHandshake sign(i32 first, i32 second, std::string_view permissionKey);
    bool isSignedWith(std::string_view permissionKey) const;

    void fields(auto& io) { io(first, second, digest); }
};
