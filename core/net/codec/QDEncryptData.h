#pragma once

#include "core/net/codec/QDFrame.h"

#include <array>
#include <optional>

/// The codec of one end of a connection. It disguises frames and catches damage; it keeps no secret.
///
/// Its state runs on from frame to frame in each direction, so frames are decoded in the order in which they
/// were encoded. Times are the caller's, in whole seconds.
class QDEncryptData {
public:
    static constexpr u16 kBadFrame = 0xFFFF;

    virtual ~QDEncryptData() = default;

    /// Starts a new connection at `now`.
    void InitEncrypt(i64 now = 0);

    /// Encodes in place the `size` bytes at the start of `buffer`, whose flags, command and payload the
    /// caller has written. Returns the size to send, or 0 when `buffer` has no room for the padding.
    u16 EncryptBuffer(std::span<u8> buffer, u16 size, i64 now = 0);

    /// Decodes in place the whole frame of `size` bytes at the start of `buffer`, which has room for it
    /// inflated and padded. Returns the plain size, or kBadFrame.
    u16 CrevasseBuffer(std::span<u8> buffer, u16 size, i64 now = 0);

    /// Why a whole frame last came out as kBadFrame, for the caller to log as it sees fit; null until then.
    const char* fault() const { return m_fault; }

protected:
    /// What the heartbeat goes by.
    struct Traffic {
        i64 lastSent = 0;
        i64 lastReceived = 0;
        u32 framesSent = 0;
        u32 framesReceived = 0;
        bool heartbeatPending = false; ///< Every decoded frame clears it.
    };

    Traffic m_traffic;

private:
    using Recoder = std::size_t (*)(ByteView source, std::span<u8> destination);

    /// Deflates or inflates the encoded part and returns the frame's new size; on failure it stays as it is.
    std::optional<std::size_t> recode(std::span<u8> buffer, std::size_t size, Recoder recoder);

    u8 m_sendOffset = 0;
    u8 m_receiveOffset = 0;
    u32 m_sendKey = 0;
    u32 m_receiveKey = 0;
    const char* m_fault = nullptr;
    std::array<u8, QDFrame::kBufferSize> m_compressionBuffer{};
};
