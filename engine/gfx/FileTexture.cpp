#include "engine/gfx/FileTexture.h"

#include "QDCore/QDLog.h"
#include "engine/gfx/Scaling.h"

#include <openssl/evp.h>

namespace engine {

std::shared_ptr<const FileTexture> FileTexture::create(Bytes png, float density) {
    const auto pixels = Image::pngBounds(png);
    if (!pixels) {
        return nullptr;
    }
    const Size size{pixels->width / density, pixels->height / density};
    return std::make_shared<FileTexture>(size, std::move(png), density);
}

Bytes FileTexture::unpack(ByteView archive, const Pictures::ArchiveKey& key) {
    constexpr std::string_view kMagic = "FMTA";
    constexpr std::size_t kIvSize = 16;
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
    // Bilinear sampling skips pixels when it shrinks to less than half, which makes fine lines shimmer. The
    // headroom is for nodes that are drawn enlarged.
    constexpr float kHeadroom = 1.15f;
    const float shown = std::max(pixelScale.x, pixelScale.y);
    const float needed = shown * kHeadroom;
    float density = m_density;
    while (needed > 0 && density / 2 >= needed) {
        density /= 2;
    }

    // The few very large pictures are most of the client's memory. They do without the headroom.
    constexpr float kManyPixels = 2'000'000;
    constexpr float kSmallStep = 0.75f;
    if (size().width * size().height * density * density > kManyPixels && density * kSmallStep >= shown) {
        density *= kSmallStep;
    }
    return {density, density};
}

Image FileTexture::rasterize(Vec2 resolution) const {
    // A large picture shown at more than half its size is scaled as it is read, and so is never held whole.
    constexpr int kLargePicture = 1024 * 1024;
    const auto bounds = Image::pngBounds(m_png);
    if (bounds && bounds->width * bounds->height >= kLargePicture && m_density > resolution.x &&
        2 * resolution.x > m_density) {
        if (auto image = Image::decodeScaled(m_png, resolution.x / m_density)) {
            return std::move(*image);
        }
    }
    auto image = Image::decode(m_png);
    if (!image) {
        QDLog::error("a picture is damaged");
        return {1, 1};
    }
    float density = m_density;
    for (; density / 2 >= resolution.x; density /= 2) {
        image = image->halved();
    }
    return density > resolution.x ? scaled(*image, resolution.x / density) : std::move(*image);
}

} // namespace engine
