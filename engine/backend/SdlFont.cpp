#include "engine/backend/Sdl.h"
#include "engine/gfx/Font.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_map>

namespace engine {
namespace {

using Face = sdl::Owned<TTF_Font, TTF_CloseFont>;

/// Measures are taken once at this size, at which rounding to whole pixels does not show.
constexpr int kMeasuringSize = 1024;

/// SDL_ttf takes whole point sizes; the fractions go into the resolution, which is 72 for a pixel to the
/// point.
constexpr int kDrawingSize = 8;
constexpr float kDpiPerPixel = 72.0f / kDrawingSize;

/// A file in memory, as far as it is read. FreeType reads a glyph in many small pieces, each of which, from
/// the file itself, took a seek and a read.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (descriptor >= 0 && fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* const data = mmap(nullptr, status.st_size, PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (data != MAP_FAILED) {
                m_data = data;
                m_size = static_cast<std::size_t>(status.st_size);
            }
        }
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    ~MappedFile() {
        if (m_data) {
            munmap(m_data, m_size);
        }
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// A face of `pointSize` read from it; null when the file could not be mapped or is no font.
    TTF_Font* open(int pointSize) const {
        return m_data ? TTF_OpenFontRW(SDL_RWFromConstMem(m_data, static_cast<int>(m_size)), 1, pointSize)
                      : nullptr;
    }

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
};

class SdlFont final : public Font {
public:
    explicit SdlFont(const std::string& path) : m_file(path) {
        TTF_Init();
        m_ruler.reset(m_file.open(kMeasuringSize));
        m_pen.reset(m_file.open(kDrawingSize));
        if (isOpen()) {
            TTF_SetFontHinting(m_pen.get(), TTF_HINTING_LIGHT);
        }
    }

    ~SdlFont() override {
        m_ruler.reset();
        m_pen.reset();
        TTF_Quit();
    }

    bool isOpen() const { return m_ruler && m_pen; }

    float advance(char32_t character, float fontSize) override {
        const auto [entry, isNew] = m_advances.try_emplace(character, 0);
        if (isNew && character >= U' ') {
            TTF_GlyphMetrics32(m_ruler.get(), character, nullptr, nullptr, nullptr, nullptr, &entry->second);
        }
        return scaled(entry->second, fontSize);
    }

    float lineHeight(float fontSize) const override {
        return scaled(TTF_FontHeight(m_ruler.get()), fontSize);
    }
    float ascent(float fontSize) const override { return scaled(TTF_FontAscent(m_ruler.get()), fontSize); }

private:
    static float scaled(int measure, float fontSize) {
        return static_cast<float>(measure) * fontSize / kMeasuringSize;
    }

    Glyph render(char32_t character, float fontSize, Vec2 pixelScale, int outline) override {
        if (character <= U' ') {
            return {};
        }
        TTF_Font* const pen = m_pen.get();
        if (const Vec2 dpi = pixelScale * (fontSize * kDpiPerPixel); dpi != m_dpi) {
            m_dpi = dpi;
            TTF_SetFontSizeDPI(pen, kDrawingSize, std::lround(dpi.x), std::lround(dpi.y));
        }
        if (TTF_GetFontOutline(pen) != outline) {
            TTF_SetFontOutline(pen, outline);
        }
        // The surface starts at the pen and at the ascent, or further out for a glyph that reaches beyond
        // them.
        int left = 0;
        int top = 0;
        TTF_GlyphMetrics32(pen, character, &left, nullptr, nullptr, &top, nullptr);
        const sdl::Surface surface(TTF_RenderGlyph32_Blended(pen, character, {255, 255, 255, 255}));
        return {sdl::toImage(surface.get()), std::min(left, 0) - outline,
                -std::max(TTF_FontAscent(pen) - 2 * outline, top - 2 * outline) - outline};
    }

    MappedFile m_file; ///< Read by the faces as long as they live.
    Face m_ruler;
    Face m_pen;
    Vec2 m_dpi;
    std::unordered_map<char32_t, int> m_advances;
};

} // namespace

std::shared_ptr<Font> Font::open(const std::string& path) {
    auto font = std::make_shared<SdlFont>(path);
    return font->isOpen() ? font : nullptr;
}

} // namespace engine
