#pragma once

#include "QDCore/QDTypes.h"

#include <optional>

/// A voice clip is "FMV1" and then Opus packets of 60 bytes, 60 ms each: a kilobyte a second.
namespace desktop {

/// Mono, at kVoiceRate.
using Samples = std::vector<i16>;

inline constexpr int kVoiceRate = 16000;

/// What a clip can hold and still fit into a chat message. Longer speech is cut.
inline constexpr Seconds kLongestClip = 12;

Bytes encodeClip(Samples samples);

/// Empty when the bytes are no clip.
std::optional<Samples> decodeClip(ByteView clip);

} // namespace desktop
