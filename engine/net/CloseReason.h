#pragma once

/// Why a connection closed. Any other value is the system's error number of a failed read.
namespace engine::CloseReason {

inline constexpr int kConnectFailed = 2;
inline constexpr int kPeerGone = 3; ///< It closed, reset the connection or left the heartbeat unanswered.
inline constexpr int kDataRefused = 6;
inline constexpr int kOverQuota = 7;
inline constexpr int kConnectTimedOut = 8;
inline constexpr int kWriteFailed = 10;
inline constexpr int kClosedByClient = 13;

} // namespace engine::CloseReason
