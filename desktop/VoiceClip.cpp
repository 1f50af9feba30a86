/*
 * Converts between samples and a clip of equal-sized Opus packets behind a four-byte mark. The
 * encoder turns variable bit rate off so that the packets come out equally long, which lets the
 * decoder step through them with no stored lengths.
 */
#include "desktop/VoiceClip.h"

#include <opus.h>

#include <algorithm>
#include <array>
#include <memory>

namespace desktop {
namespace {

constexpr std::array<u8, 4> kMagic{'F', 'M', 'V', '1'};
constexpr int kBitRate = 8000;
// 16000 * 60 / 1000 = 960 samples.
constexpr int kPacketSamples = kVoiceRate * 60 / 1000;
constexpr int kPacketBytes = kBitRate / 8 * 60 / 1000;

} // namespace

Bytes encodeClip(Samples samples) {
    const std::unique_ptr<OpusEncoder, decltype(&opus_encoder_destroy)> encoder(
        opus_encoder_create(kVoiceRate, 1, OPUS_APPLICATION_VOIP, nullptr), opus_encoder_destroy);
    opus_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(kBitRate));
    opus_encoder_ctl(encoder.get(), OPUS_SET_VBR(0));

    const std::size_t kept = std::min(samples.size(), static_cast<std::size_t>(kLongestClip * kVoiceRate));
    // Rounds up, and the resize fills the last packet with silence: 1000 samples become 2 packets,
    // or 1920 samples. The longest clip is 192000 samples, 200 packets, 12004 bytes.
    const std::size_t packets = (kept + kPacketSamples - 1) / kPacketSamples;
    samples.resize(packets * kPacketSamples);

    Bytes clip(kMagic.begin(), kMagic.end());
    for (std::size_t index = 0; index < packets; ++index) {
        std::array<u8, kPacketBytes> packet{};
        if (opus_encode(encoder.get(), &samples[index * kPacketSamples], kPacketSamples, packet.data(),
                        kPacketBytes) != kPacketBytes) {
            break;
        }
        clip.insert(clip.end(), packet.begin(), packet.end());
    }
    return clip;
}

std::optional<Samples> decodeClip(ByteView clip) {
    // At least one whole packet must follow the mark: 124 bytes pass, 4 or 125 do not. The size is
    // tested first because `first` needs that many bytes.
    if (clip.size() <= kMagic.size() || clip.size() % kPacketBytes != kMagic.size() ||
        !std::ranges::equal(clip.first(kMagic.size()), kMagic)) {
        return std::nullopt;
    }
    // One decoder serves the whole clip, as Opus carries state from packet to packet.
    const std::unique_ptr<OpusDecoder, decltype(&opus_decoder_destroy)> decoder(
        opus_decoder_create(kVoiceRate, 1, nullptr), opus_decoder_destroy);
    Samples samples;
    for (clip = clip.subspan(kMagic.size()); !clip.empty(); clip = clip.subspan(kPacketBytes)) {
        std::array<i16, kPacketSamples> sound{};
        if (opus_decode(decoder.get(), clip.data(), kPacketBytes, sound.data(), kPacketSamples, 0) !=
            kPacketSamples) {
            return std::nullopt;
        }
        samples.insert(samples.end(), sound.begin(), sound.end());
    }
    return samples;
}

} // namespace desktop
