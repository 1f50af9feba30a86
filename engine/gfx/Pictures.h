#pragma once

#include "engine/gfx/Texture.h"

#include <array>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

namespace engine {

class Files;
class Scheduler;

/// Pictures to show one after another.
struct Animation {
    std::vector<Picture> frames;
    Seconds frameTime = 0.1;
    int loops = 1;
    bool restoresPicture = false; ///< Whether the sprite goes back to what it showed before.
};

/// The caches of textures, sprite-sheet frames and animations. Frames and picture files share one name space.
class Pictures {
public:
    using ArchiveKey = std::array<u8, 16>;

    /// Pixels to the unit of the pictures among the resources. Files elsewhere have one.
    static constexpr float kResourceDensity = 2;

    Pictures(const Files& files, Scheduler& scheduler) : m_files(files), m_scheduler(scheduler) {}

    /// The key of the ".pvr.ccz" archives: "FMTA", a 16-byte IV, then a PNG file under AES-128-CTR.
    void setArchiveKey(const ArchiveKey& key) { m_archiveKey = key; }

    /// A key from its 32 hexadecimal digits. What is not a digit counts as 0, and no archive will open.
    static ArchiveKey parseKey(std::string_view digits);

    /// The frame of that name, else the PNG file. Empty when there is neither.
    Picture find(std::string_view name);

    /// As `find`, but logs the name when it is missing.
    Picture get(std::string_view name);

    /// Loads a texture in a later frame, one each frame, and then calls back; `loaded` tells whether it
    /// exists.
    void loadLater(std::string file, std::function<void(bool loaded)> done);

    /// Makes the frames of a sheet known: `frameList` has a line "name x y width height" for each, in pixels
    /// from the top left of `textureFile`. Sheets are counted, so each user adds and removes its own.
    bool addSheet(const std::string& frameList, const std::string& textureFile);
    void removeSheet(const std::string& frameList);

    /// Drops a file's texture from the cache; sprites that show it keep it.
    void forgetTexture(std::string_view file);

    /// Drops the textures that nothing shows.
    void forgetUnusedTextures();

    const Animation* findAnimation(std::string_view name) const;
    void addAnimation(std::string name, Animation animation);

private:
    template <typename Value>
    using ByName = std::map<std::string, Value, std::less<>>;

    struct Sheet {
        int users = 0;
        ByName<Picture> frames;
    };

    std::shared_ptr<const Texture> texture(std::string_view file);
    void loadNext();

    const Files& m_files;
    Scheduler& m_scheduler;
    ArchiveKey m_archiveKey{};
    ByName<std::shared_ptr<const Texture>> m_textures;
    ByName<Sheet> m_sheets;
    ByName<Animation> m_animations;
    std::vector<std::pair<std::string, std::function<void(bool)>>> m_waiting;
};

/// Keeps a sprite sheet's frames known for as long as it lives.
class SheetLease {
public:
    /// The sheet `base` + ".plist" with the texture `base` + `textureExtension`.
    explicit SheetLease(std::string_view base, std::string_view textureExtension = ".pvr.ccz");
    SheetLease(SheetLease&& other) noexcept : m_frameList(std::exchange(other.m_frameList, {})) {}
    ~SheetLease();

private:
    std::string m_frameList;
};

} // namespace engine
