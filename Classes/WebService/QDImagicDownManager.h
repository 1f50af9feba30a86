#pragma once

#include "QDCore/QDSingleton.h"
#include "engine/base/Scheduler.h"

#include <deque>
#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

/// Downloads each avatar once, keeps it in the writable folder and shows it on the nodes that asked for it.
class QDImagicDownManager : public QDSingleton<QDImagicDownManager> {
public:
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
        std::string url;
        std::string path;
        Seconds waited = 0;
    };
    struct Download {
        std::string url;
        std::string body;
    };

    void GetImagic(Download download) { m_arrived.push_back(std::move(download)); }
    void upTime(Seconds elapsed);
    void OnImagic();

    std::vector<Entry> m_waiting;
    std::deque<Download> m_arrived;
    engine::Timer m_timer;
};
