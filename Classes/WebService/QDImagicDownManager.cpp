/*
 * Fetches pictures from the web for sprites, stores them as files and shows them. Requests for the
 * same URL share one download: m_waiting lists the entries of each URL, and m_urlOf tells which
 * URL a node awaits, so that a node awaits one at most. A timer drives the rest: each tick handles
 * one arrived download and then lets go of entries that have waited too long. The two maps must
 * change together, since a URL in m_urlOf is expected to be in m_waiting.
 */
#include "Classes/WebService/QDImagicDownManager.h"

#include "Classes/Global/GlobalOption.h"
#include "Classes/WebService/QDWebServiceReq.h"
#include "QDCore/QDAssert.h"
#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Files.h"

#include <algorithm>

namespace {

constexpr Seconds kTick = 0.1;
constexpr Seconds kPatience = 20;

// A relative address gets the web service's address in front. An empty one stays empty, which
// addDown takes as nothing to load.
std::string WholeUrl(const std::string& url) {
    return url.empty() || engine::HttpClient::isWebUrl(url)
               ? url
               : CGlobalOption::GetInstance()->GetWebServiceUrl() + url;
}

std::string CacheName(const std::string& wholeUrl, u32 userId) {
    int checksum = 0;
    for (const char byte : wholeUrl) {
        // The cast fixes the sign of bytes above 127, which plain char leaves to the platform;
        // file names would otherwise differ between devices. "ab" for user 7 sums to 97 + 98 and
        // gives "7Idex195".
        checksum += static_cast<signed char>(byte);
    }
    return fmt::format("{}Idex{}", userId, checksum);
}

std::string PathOf(const std::string& name) {
    return engine::files().writablePath(name + ".png");
}

/// A PNG file is kept as it came once it has been read whole: encoding the picture again took a long frame.
bool Store(ByteView file, const engine::Image& image, const std::string& path) {
    return engine::Image::pngBounds(file) ? engine::Files::write(path, file) : image.save(path);
}

/// An avatar may have any size; the screen has decided how large it shows.
void Show(engine::Sprite& sprite, const std::string& path) {
    if (sprite.size().width > 0) {
        sprite.setFixedSize(sprite.size());
    }
    sprite.setPicture(path);
}

} // namespace

QDImagicDownManager::QDImagicDownManager()
    : m_timer(engine::scheduler().every(kTick, [this] { upTime(kTick); })) {}

// Goes through the same WholeUrl and CacheName as addDown, so it names the file in which that
// download is stored.
std::string QDImagicDownManager::GetImageName(const std::string& url, u32 userId) {
    return url.empty() ? "" : PathOf(CacheName(WholeUrl(url), userId));
}

void QDImagicDownManager::addDown(engine::Node* node, const std::string& url, u32 userId) {
    const std::string wholeUrl = WholeUrl(url);
    QDLog::debug("iconurl:{}", wholeUrl);
    addDown(node, wholeUrl, CacheName(wholeUrl, userId));
}

void QDImagicDownManager::addDown(engine::Node* node, const std::string& url, const std::string& name) {
    if (url.empty()) {
        return;
    }
    auto* const sprite = dynamic_cast<engine::Sprite*>(node);
    QD_CHECK(sprite);
    const std::string path = PathOf(name);
    const auto isThisOne = [&](const Entry& entry) { return entry.node.get() == node && entry.path == path; };
    // A repeated request changes nothing and does not extend the wait. m_waiting[url] is reached
    // only when m_urlOf already names this URL, so the lookup adds no empty list.
    if (const auto awaited = m_urlOf.find(node); awaited != m_urlOf.end() && awaited->second == url &&
                                                 std::ranges::any_of(m_waiting[url], isThisOne)) {
        return;
    }
    // Drops the node's earlier wish first; otherwise a slow older download could later replace the
    // newer picture.
    Forget(node);
    if (engine::pictures().find(path)) {
        Show(*sprite, path);
        return;
    }
    auto waiting = m_waiting.find(url);
    if (waiting == m_waiting.end()) {
        // The limit counts URLs, not nodes: joining a download under way is always possible, while
        // a new URL beyond the limit is dropped and the sprite stays as it is.
        if (m_waiting.size() >= kMostDownloads) {
            return;
        }
        waiting = m_waiting.try_emplace(url).first;
        QDWebServiceReq::GetInstance()->getFileEx(url, [this, url](const engine::HttpResponse& response) {
            GetImagic({url, response.body});
        });
    }
    waiting->second.push_back({{node->shared_from_this(), sprite}, path, m_now});
    m_urlOf[node] = url;
    // m_now never goes back, so m_asked stays sorted with the oldest request in front.
    m_asked.emplace_back(m_now, url);
}

void QDImagicDownManager::Forget(const engine::Node* node) {
    const auto awaited = m_urlOf.find(node);
    if (awaited == m_urlOf.end()) {
        return;
    }
    for (Entry& entry : m_waiting.at(awaited->second)) {
        if (entry.node.get() == node) {
            // The entry stays in the list without its node, so the picture is still stored when it
            // arrives, and the list keeps its order by time.
            entry.node.reset();
        }
    }
    m_urlOf.erase(awaited);
}

void QDImagicDownManager::upTime(Seconds elapsed) {
    // Arrivals come first, so the download handled in this tick still reaches entries whose time
    // is just running out.
    OnImagic();
    m_now += elapsed;
    while (!m_asked.empty() && m_now - m_asked.front().first > kPatience) {
        const auto [since, url] = std::move(m_asked.front());
        m_asked.pop_front();
        // The URL's entries may have gone with their download, and others have come since.
        if (const auto waiting = m_waiting.find(url); waiting != m_waiting.end()) {
            std::vector<Entry>& entries = waiting->second;
            // Entries are appended in order of time, so the index of the first later one is the
            // number to let go. With `since` 3 and entries from 3, 3 and 5, the first two go.
            LetGo(url, entries, std::ranges::find_if(entries, [&](const Entry& entry) {
                                    return entry.since > since;
                                }) - entries.begin());
        }
    }
}

/// Lets go of the first `count` of a URL's entries.
void QDImagicDownManager::LetGo(const std::string& url, std::vector<Entry>& entries, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        // A forgotten entry has no node and finds nothing here; comparing the URL protects a node
        // that now awaits another one.
        if (const auto awaited = m_urlOf.find(entries[index].node.get());
            awaited != m_urlOf.end() && awaited->second == url) {
            m_urlOf.erase(awaited);
        }
    }
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
    if (entries.empty()) {
        // This destroys the vector behind `entries`, so a caller must not use it after LetGo.
        m_waiting.erase(url);
    }
}

/// One download a tick, so that a page full of avatars makes no long frame.
void QDImagicDownManager::OnImagic() {
    if (m_arrived.empty()) {
        return;
    }
    const Download download = std::move(m_arrived.front());
    m_arrived.pop_front();
    const auto waiting = m_waiting.find(download.url);
    // After an empty body the entries go on waiting until upTime lets go of them. If nobody waits
    // any more, the download is discarded.
    if (download.body.empty() || waiting == m_waiting.end()) {
        return;
    }
    const ByteView file = viewBytes(download.body.data(), download.body.size());
    const auto image = engine::Image::decode(file);
    std::vector<Entry>& entries = waiting->second;
    for (const Entry& entry : entries) {
        // Entries for different users have different paths, so each gets its own file; a path
        // whose picture is already found is not written again.
        const bool stored = image && (engine::pictures().find(entry.path) || Store(file, *image, entry.path));
        if (stored && entry.node) {
            Show(*entry.node, entry.path);
        }
    }
    // Reached also when decoding failed, so that the URL can be requested afresh.
    LetGo(download.url, entries, entries.size());
}
