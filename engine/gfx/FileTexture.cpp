/*
 * Makes textures from PNG files and decodes their pixels only on request. create needs just the
 * picture's size; resolutionFor then chooses the pixels per unit, and rasterize fetches the bytes
 * from the source and shrinks the picture to that. The job from rasterizeLater does the same with
 * its own copies of the source and the density, so it does not need the texture to live on.
 */
#include "engine/gfx/FileTexture.h"

#include "QDCore/QDLog.h"
#include "engine/gfx/Scaling.h"

#include <openssl/evp.h>

namespace engine {

std::shared_ptr<const FileTexture> FileTexture::create(ByteView png, Source source, float density) {
    const auto pixels = Image::pngBounds(png);
    if (!pixels) {
        return nullptr;
    }
    const Size size{pixels->width / density, pixels->height / density};
    return std::make_shared<FileTexture>(size, std::move(source), density);
}

FileTexture::Source FileTexture::holding(Bytes png) {
    // Copies of this source share one buffer, but each call returns a fresh copy of the bytes.
    return [png = std::make_shared<const Bytes>(std::move(png))] { return *png; };
}

Bytes FileTexture::unpack(ByteView archive, const Pictures::ArchiveKey& key) {
    constexpr std::string_view kMagic = "FMTA";
    constexpr std::size_t kIvSize = 16;
    // Four bytes of magic and 16 of IV come before the body, which must have at least one byte.
    if (archive.size() <= kMagic.size() + kIvSize ||
        !std::ranges::equal(archive.first(kMagic.size()), kMagic)) {
        return {};
    }
    const ByteView iv = archive.subspan(kMagic.size(), kIvSize);
    const ByteView body = archive.subspan(kMagic.size() + kIvSize);

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    Bytes png(body.size());
    int length = 0;
    const bool decrypted =
        EVP_DecryptInit_ex(cipher.get(), EVP_aes_128_ctr(), nullptr, key.data(), iv.data()) == 1 &&
        EVP_DecryptUpdate(cipher.get(), png.data(), &length, body.data(), static_cast<int>(body.size())) == 1;
    return decrypted ? png : Bytes();
}

Vec2 FileTexture::resolutionFor(Vec2 pixelScale) const {
    // The headroom is for nodes that are drawn enlarged. The few very large pictures, which are most of the
    // client's memory, do without it.
    constexpr float kHeadroom = 1.15f;
    constexpr float kManyPixels = 2'000'000;
    const float shown = std::max(pixelScale.x, pixelScale.y);
    const bool isLarge = size().width * size().height * m_density * m_density > kManyPixels;
    // Never more than the file has: at 2 pixels to the unit, shown at 1, a small picture gets 1.15
    // and a large one 1.
    const float density = std::min(m_density, isLarge ? shown : shown * kHeadroom);
    return {density, density};
}

namespace {

Image rasterized(ByteView png, float fileDensity, Vec2 resolution) {
    // A large picture shown smaller is scaled as it is read, and so is never held whole.
    constexpr int kLargePicture = 1024 * 1024;
    const auto bounds = Image::pngBounds(png);
    if (bounds && bounds->width * bounds->height >= kLargePicture && fileDensity > resolution.x) {
        if (auto image = Image::decodeScaled(png, resolution.x / fileDensity)) {
            return std::move(*image);
        }
    }
    // Also reached when decodeScaled gives nothing, as for an interlaced file.
    auto image = Image::decode(png);
    if (!image) {
        QDLog::error("a picture is damaged");
        // A single transparent pixel stands in for the picture.
        return {1, 1};
    }
    float density = fileDensity;
    // Halves only while the result is still fine enough: from 4 down to a wanted 1.5 it stops at
    // 2, and scaling by 0.75 does the rest.
    for (; density / 2 >= resolution.x; density /= 2) {
        image = image->halved();
    }
    return density > resolution.x ? scaled(*image, resolution.x / density) : std::move(*image);
}

} // namespace

Image FileTexture::rasterize(Vec2 resolution) const {
    return rasterized(m_source(), m_density, resolution);
}

Texture::Job FileTexture::rasterizeLater(Vec2 resolution) const {
    return [source = m_source, density = m_density, resolution] {
        return rasterized(source(), density, resolution);
    };
}

} // namespace engine
