#pragma once

#include "core/net/codec/QDEncryptData.h"
#include "protocol/Command.h"

/// Turns messages into frames, and a stream of bytes back into messages, for either end of a connection:
///
///     while (const auto message = stream.unpack(bytesRead)) {
///         handle(message->command, message->payload);
///     }
///     if (stream.isBroken()) {
///         close();
///     }
///
/// It allocates nothing.
class QDFrameStream : public QDEncryptData {
public:
    struct Message {
        TCP_Command command;
        ByteView payload; ///< Valid until the next `unpack`.
    };

    /// Starts a new connection at `now`, forgetting any part of a frame.
    void restart(i64 now = 0);

    /// The frame to send, valid until the next `pack`; empty when the payload is too large.
    ByteView pack(TCP_Command command, ByteView payload = {}, i64 now = 0, u8 flags = QDFrame::kSubstituted);

    /// Takes bytes off the front of `input` until a frame is whole. Empty when `input` has run out or the
    /// stream is broken.
    std::optional<Message> unpack(ByteView& input, i64 now = 0);

    /// Whether a bad frame has come. Nothing behind it can be read.
    bool isBroken() const { return m_broken; }

private:
    /// Whether the incoming frame now has at least `size` bytes.
    bool fillTo(std::size_t size, ByteView& input);

    std::array<u8, QDFrame::kBufferSize> m_outgoing{};
    std::array<u8, QDFrame::kMaxSize + QDFrame::kMaxPadding> m_incoming{};
    std::size_t m_incomingSize = 0;
    bool m_broken = false;
};
