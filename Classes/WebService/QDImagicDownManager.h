#pragma once

#include "QDCore/QDSingleton.h"
#include "engine/base/Scheduler.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace engine {
class Node;
class Sprite;
} // namespace engine

/// Downloads each avatar once, keeps it in the writable folder and shows it on the nodes that asked for it.
class QDImagicDownManager : public QDSingleton<QDImagicDownManager> {
public:
    /// The most avatars on their way at once. Beyond them a node keeps what it shows, so that a server that
    /// sends players without end cannot make the client download without end.
    static constexpr std::size_t kMostDownloads = 64;

    QDImagicDownManager();

    /// Shows the avatar on a sprite or an image view, which keeps its size: at once when it is stored, else
    /// when it arrives. A relative URL is the web service's; an empty one changes nothing.
    void addDown(engine::Node* node, const std::string& url, u32 userId);

    /// The same for a whole URL, stored as `name`.png.
    void addDown(engine::Node* node, const std::string& url, const std::string& name);

    /// Keeps an avatar that is still on its way from appearing on `node`.
    void Forget(const engine::Node* node);

    /// Where `addDown` stores that avatar; the file need not exist yet. Empty for an empty URL.
    static std::string GetImageName(const std::string& url, u32 userId);

private:
    struct Entry {
        std::shared_ptr<engine::Sprite> node; ///< Null once the node wants something else.
        std::string path;
        Seconds since = 0; ///< When it began to wait.
    };
    struct Download {
        std::string url;
        std::string body;
    };

    void GetImagic(Download download) { m_arrived.push_back(std::move(download)); }
    void upTime(Seconds elapsed);
    void OnImagic();
    void LetGo(const std::string& url, std::vector<Entry>& entries, std::size_t count);

    // Each of them is found by its URL or its node, so that many avatars cost no more a tick than a few.
    std::unordered_map<std::string, std::vector<Entry>> m_waiting; ///< By URL, in the order of asking.
    std::unordered_map<const engine::Node*, std::string> m_urlOf;  ///< For each node that waits.
    std::deque<std::pair<Seconds, std::string>> m_asked; ///< When each entry began to wait, and its URL.
    std::deque<Download> m_arrived;
    Seconds m_now = 0;
    engine::Timer m_timer;
};
