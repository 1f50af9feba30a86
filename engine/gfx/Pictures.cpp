/*
 * Turns names into pictures: a name is looked up among the frames of the known sprite sheets, then
 * loaded as a file through the texture cache. Frames share ownership of their sheet's texture, and
 * a count of users decides when a sheet's frames go. Queued loads take the same path, one for each
 * scheduled call. Nothing here locks, so the caches belong to one thread.
 */
#include "engine/gfx/Pictures.h"

#include "QDCore/QDLog.h"
#include "engine/Engine.h"
#include "engine/base/Scheduler.h"
#include "engine/gfx/FileTexture.h"
#include "engine/storage/Files.h"

#include <charconv>
#include <sstream>

namespace engine {
namespace {

Picture whole(std::shared_ptr<const Texture> texture) {
    const Size size = texture ? texture->size() : Size();
    return {.texture = std::move(texture), .size = size};
}

} // namespace

Pictures::ArchiveKey Pictures::parseKey(std::string_view digits) {
    ArchiveKey key{};
    // Digits past the key's length are ignored, and bytes without a pair stay 0: "0A1F" sets the
    // first two bytes to 10 and 31.
    for (std::size_t index = 0; index < std::min(key.size(), digits.size() / 2); ++index) {
        const std::string_view pair = digits.substr(2 * index, 2);
        std::from_chars(pair.begin(), pair.end(), key[index], 16);
    }
    return key;
}

Picture Pictures::find(std::string_view name) {
    // Sheets are searched in the order of their frame list names, so the earlier one wins when two
    // have a frame of this name. A frame also hides a file of the same name.
    for (const auto& [frameList, sheet] : m_sheets) {
        if (const auto frame = sheet.frames.find(name); frame != sheet.frames.end()) {
            return frame->second;
        }
    }
    return whole(texture(name));
}

Picture Pictures::get(std::string_view name) {
    Picture picture = find(name);
    if (!picture) {
        QDLog::missing("picture", name);
    }
    return picture;
}

// Cached under the name as given, not the resolved path. A failure is not cached, so the next call
// tries the file again.
std::shared_ptr<const Texture> Pictures::texture(std::string_view file) {
    if (const auto cached = m_textures.find(file); cached != m_textures.end()) {
        return cached->second;
    }
    const std::string path = m_files.resolve(file);
    if (path.empty()) {
        return nullptr;
    }
    const bool isArchive = file.ends_with(".pvr.ccz");
    // A resource never changes, and is read again whenever it is rasterised, on a decoding worker; another
    // file is held.
    const bool isResource = !file.starts_with('/');
    // Path and key are copied in, since this may run on another thread long after the call. A key
    // set later does not reach textures made before.
    FileTexture::Source read = [path, key = m_archiveKey, isArchive]() -> Bytes {
        std::optional<Bytes> bytes = Files::readFile(path);
        if (!bytes) {
            return {};
        }
        return isArchive ? FileTexture::unpack(*bytes, key) : std::move(*bytes);
    };
    // Of a resource, only the size is read now: the start of a PNG file, or of the archive that holds one.
    constexpr std::size_t kStartOfArchive = 20;
    // A PNG's width and height end at byte 24: 8 bytes of signature, 8 of chunk length and type, 4
    // for each side. CTR mode decrypts a start without the rest, so 20 + 24 = 44 bytes of an
    // archive are enough.
    constexpr std::size_t kStartOfPng = 24;
    const Bytes png =
        !isResource ? read()
        : isArchive ? FileTexture::unpack(Files::readStart(path, kStartOfArchive + kStartOfPng), m_archiveKey)
                    : Files::readStart(path, kStartOfPng);
    const auto texture = FileTexture::create(png, isResource ? std::move(read) : FileTexture::holding(png),
                                             isResource ? kResourceDensity : 1);
    if (!texture) {
        QDLog::error("{} is damaged, or packed with another texture key", file);
        return nullptr;
    }
    m_textures.emplace(file, texture);
    return texture;
}

void Pictures::loadLater(std::string file, std::function<void(bool)> done) {
    m_waiting.emplace_back(std::move(file), std::move(done));
    // Only the first entry posts; `loadNext` posts for those behind it. One call is thus scheduled
    // while anything waits, never two in a frame.
    if (m_waiting.size() == 1) {
        m_scheduler.post([this] { loadNext(); });
    }
}

void Pictures::loadNext() {
    const auto [file, done] = std::move(m_waiting.front());
    // Removed before `done` runs, because the callback may call `loadLater`: with this entry still
    // queued, that call would count two and post nothing.
    m_waiting.erase(m_waiting.begin());
    if (!m_waiting.empty()) {
        m_scheduler.post([this] { loadNext(); });
    }
    done(static_cast<bool>(get(file)));
}

bool Pictures::addSheet(const std::string& frameList, const std::string& textureFile) {
    // A known sheet is only counted; its list is not read again, and `textureFile` is not
    // compared.
    if (const auto known = m_sheets.find(frameList); known != m_sheets.end()) {
        ++known->second.users;
        return true;
    }
    const auto text = m_files.readText(frameList);
    const Picture picture = whole(texture(textureFile));
    if (!text || !picture) {
        QDLog::missing("sprite sheet", text ? textureFile : frameList);
        return false;
    }

    Sheet sheet{.users = 1};
    std::istringstream lines(*text);
    std::string name;
    // Reading ends at the first entry that does not parse. A repeated name keeps its last
    // rectangle.
    for (Rect pixels; lines >> name >> pixels.x >> pixels.y >> pixels.width >> pixels.height;) {
        // The list measures down from the top in pixels, a picture up from the bottom in units. In
        // a texture 256 pixels or 128 units high, a frame at y 10 with height 20 starts at 128 -
        // 30 / 2 = 113.
        sheet.frames[name] =
            picture.part({pixels.x / kResourceDensity, picture.size.height - pixels.top() / kResourceDensity,
                          pixels.width / kResourceDensity, pixels.height / kResourceDensity});
    }
    m_sheets.emplace(frameList, std::move(sheet));
    return true;
}

void Pictures::removeSheet(const std::string& frameList) {
    if (const auto sheet = m_sheets.find(frameList); sheet != m_sheets.end() && --sheet->second.users == 0) {
        m_sheets.erase(sheet);
    }
}

void Pictures::forgetTexture(std::string_view file) {
    m_textures.erase(std::string(file));
}

void Pictures::forgetUnusedTextures() {
    // One owner means the cache alone. A sheet's frames are owners too, so its texture stays while
    // they are known.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

const Animation* Pictures::findAnimation(std::string_view name) const {
    // The pointer stays good while other animations are added, as map nodes do not move. Adding
    // the same name again changes what it points to.
    const auto animation = m_animations.find(name);
    return animation != m_animations.end() ? &animation->second : nullptr;
}

void Pictures::addAnimation(std::string name, Animation animation) {
    m_animations.insert_or_assign(std::move(name), std::move(animation));
}

SheetLease::SheetLease(std::string_view base, std::string_view textureExtension)
    : m_frameList(std::string(base) + ".plist") {
    if (!pictures().addSheet(m_frameList, std::string(base).append(textureExtension))) {
        // With the name kept, the destructor could take away a count that another user of the
        // sheet added.
        m_frameList.clear();
    }
}

SheetLease::~SheetLease() {
    if (Engine::current()) {
        pictures().removeSheet(m_frameList);
    }
}

} // namespace engine
