/*
 * Picks sprite sheets by category and moves them in and out of the engine's picture store. Path
 * lists fill the known set; a load draws from that set, at once or through a queue that texture
 * callbacks work off one by one, and an unload draws from the loaded set. A queue that is not
 * empty means busy, and loads and unloads assert that it is empty.
 */
#include "core/ui/QDPlistMGT.h"

#include "QDCore/QDAssert.h"
#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"
#include "engine/storage/Files.h"

bool QDPlistMGT::filterPlist(std::string_view path, std::string_view category) {
    // Searching from the last slash keeps folder names from matching: "ui/plist_room_1" belongs to
    // "room", "plist_room_1/icons" does not.
    const std::size_t slash = path.rfind('/');
    return slash != path.npos && path.find("plist_" + std::string(category) + "_", slash) != path.npos;
}

void QDPlistMGT::readAllPlistFilePath(std::string_view file) {
    const std::string text = engine::files().readText(file).value_or("");
    for (std::size_t start = 0, end = 0; (end = text.find('\n', start)) != text.npos; start = end + 1) {
        m_known.insert(text.substr(start, end - start));
    }
}

void QDPlistMGT::loadPlist(const std::string& category) {
    QD_ASSERT(!isBusy());
    for (const std::string& sheet : matching(m_known, {category})) {
        addFrames(sheet);
    }
}

void QDPlistMGT::loadAllPlist(Progress progress) {
    loadInBackground(std::move(progress), {m_known.begin(), m_known.end()});
}

void QDPlistMGT::loadPlistWithCategory(Progress progress, const std::string& category) {
    loadPlistWithMoreCategory(std::move(progress), {category});
}

void QDPlistMGT::loadPlistWithMoreCategory(Progress progress, const Categories& categories) {
    loadInBackground(std::move(progress), matching(m_known, categories));
}

void QDPlistMGT::unloadAllPlist() {
    // The set is copied into a list because `unload` erases from the set while it walks the list.
    unload({m_loaded.begin(), m_loaded.end()});
}

void QDPlistMGT::unloadPlistWithCategory(const std::string& category) {
    unload(matching(m_loaded, {category}));
}

void QDPlistMGT::unloadPlistWithMoreCategory(const Progress&, const Categories& categories) {
    unload(matching(m_loaded, categories));
}

/// A sheet stands there once for each category that it belongs to.
QDPlistMGT::Sheets QDPlistMGT::matching(const std::set<std::string>& sheets, const Categories& categories) {
    Sheets found;
    for (const std::string& sheet : sheets) {
        for (const std::string& category : categories) {
            if (filterPlist(sheet, category)) {
                found.push_back(sheet);
            }
        }
    }
    return found;
}

void QDPlistMGT::addFrames(const std::string& sheet) {
    // A sheet that failed is not recorded, so a later load tries it again. One listed twice adds
    // its frames once.
    if (!m_loaded.contains(sheet) && engine::pictures().addSheet(sheet + ".plist", sheet + ".png")) {
        m_loaded.insert(sheet);
    }
}

void QDPlistMGT::loadInBackground(Progress progress, const Sheets& sheets) {
    QD_ASSERT(!isBusy());
    m_progress = std::move(progress);
    for (const std::string& sheet : sheets) {
        // The callback does not say which sheet it is for and takes the front of the queue, so the
        // order here has to be the order of the callbacks.
        m_pending.push_back(sheet);
        engine::pictures().loadLater(sheet + ".png", [this](bool exists) { onTextureLoaded(exists); });
    }
}

void QDPlistMGT::onTextureLoaded(bool exists) {
    QD_CHECK(isBusy());
    QD_ASSERT(exists);
    if (exists) {
        addFrames(m_pending.front());
    }
    m_pending.pop_front();
    // With three sheets queued, the first callback leaves two and reports 1 of 1 + 2 = 3.
    const int loaded = ++m_loadedCount;
    const int total = loaded + static_cast<int>(m_pending.size());
    // Reset before reporting, so that a load started by the callback counts from zero.
    if (!isBusy()) {
        m_loadedCount = 0;
    }
    // The copy keeps the running function alive when that load replaces `m_progress`.
    if (const Progress progress = m_progress) { // it may start the next load
        progress(loaded, total);
    }
}

void QDPlistMGT::unload(const Sheets& sheets) {
    QD_ASSERT(!isBusy());
    for (const std::string& sheet : sheets) {
        if (m_loaded.erase(sheet) > 0) {
            engine::pictures().removeSheet(sheet + ".plist");
            engine::pictures().forgetTexture(sheet + ".png");
        }
    }
}
