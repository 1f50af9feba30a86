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

std::string WholeUrl(const std::string& url) {
    return url.empty() || engine::HttpClient::isWebUrl(url)
               ? url
               : CGlobalOption::GetInstance()->GetWebServiceUrl() + url;
}

std::string CacheName(const std::string& wholeUrl, u32 userId) {
    int checksum = 0;
    for (const char byte : wholeUrl) {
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
    if (std::ranges::any_of(
            m_waiting, [&](const Entry& entry) { return entry.node.get() == node && entry.path == path; })) {
        return;
    }
    Forget(node);
    if (engine::pictures().find(path)) {
        Show(*sprite, path);
        return;
    }
    if (std::ranges::find(m_waiting, url, &Entry::url) == m_waiting.end()) {
        QDWebServiceReq::GetInstance()->getFileEx(url, [this, url](const engine::HttpResponse& response) {
            GetImagic({url, response.body});
        });
    }
    m_waiting.push_back({{node->shared_from_this(), sprite}, url, path});
}

void QDImagicDownManager::Forget(const engine::Node* node) {
    for (Entry& entry : m_waiting) {
        if (entry.node.get() == node) {
            entry.node.reset();
        }
    }
}

void QDImagicDownManager::upTime(Seconds elapsed) {
    OnImagic();
    for (Entry& entry : m_waiting) {
        entry.waited += elapsed;
    }
    std::erase_if(m_waiting, [](const Entry& entry) { return entry.waited > kPatience; });
}

/// One download a tick, so that a page full of avatars makes no long frame.
void QDImagicDownManager::OnImagic() {
    if (m_arrived.empty()) {
        return;
    }
    const Download download = std::move(m_arrived.front());
    m_arrived.pop_front();
    if (download.body.empty()) {
        return;
    }
    const ByteView file = viewBytes(download.body.data(), download.body.size());
    const auto image = engine::Image::decode(file);
    for (const Entry& entry : m_waiting) {
        const bool stored = entry.url == download.url && image &&
                            (engine::pictures().find(entry.path) || Store(file, *image, entry.path));
        if (stored && entry.node) {
            Show(*entry.node, entry.path);
        }
    }
    std::erase_if(m_waiting, [&](const Entry& entry) { return entry.url == download.url; });
}
