/*
 * Loads libcurl at run time and fills a table with its functions, once for each library file name.
 * `loadCurl` holds one lock over the lookup and the loading, and remembers failures as well as
 * tables.
 */
#include "engine/net/Curl.h"

#include "QDCore/QDLog.h"
#include "engine/base/SharedLibrary.h"

#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace {

// Touches its static map without a lock of its own: the caller must hold the one in `loadCurl`.
std::unique_ptr<Curl> load(const char* file) {
    // Never closed: libcurl keeps threads and handlers of its own once set up.
    static std::map<std::string, std::unique_ptr<SharedLibrary>> libraries;
    SharedLibrary& library =
        *libraries.try_emplace(file, std::make_unique<SharedLibrary>(file)).first->second;
    auto curl = std::make_unique<Curl>();
    // Each function of the table is libcurl's of the same name with "curl_" before it.
#define FELLMOORE_FIND(function) library.find(curl->function, "curl_" #function)
    // One missing function fails the whole table, so callers need no null checks on its members.
    const bool found =
        library.isOpen() && FELLMOORE_FIND(global_init) && FELLMOORE_FIND(free) &&
        FELLMOORE_FIND(easy_init) && FELLMOORE_FIND(easy_cleanup) && FELLMOORE_FIND(easy_setopt) &&
        FELLMOORE_FIND(easy_getinfo) && FELLMOORE_FIND(easy_strerror) && FELLMOORE_FIND(slist_append) &&
        FELLMOORE_FIND(slist_free_all) && FELLMOORE_FIND(mime_init) && FELLMOORE_FIND(mime_free) &&
        FELLMOORE_FIND(mime_addpart) && FELLMOORE_FIND(mime_name) && FELLMOORE_FIND(mime_filedata) &&
        FELLMOORE_FIND(mime_type) && FELLMOORE_FIND(multi_init) && FELLMOORE_FIND(multi_cleanup) &&
        FELLMOORE_FIND(multi_add_handle) && FELLMOORE_FIND(multi_remove_handle) &&
        FELLMOORE_FIND(multi_perform) && FELLMOORE_FIND(multi_info_read) && FELLMOORE_FIND(multi_poll) &&
        FELLMOORE_FIND(multi_wakeup) && FELLMOORE_FIND(share_init) && FELLMOORE_FIND(share_cleanup) &&
        FELLMOORE_FIND(share_setopt) && FELLMOORE_FIND(url) && FELLMOORE_FIND(url_cleanup) &&
        FELLMOORE_FIND(url_set) && FELLMOORE_FIND(url_get);
#undef FELLMOORE_FIND
    if (!found) {
        QDLog::error("cannot load {}, so no web request can be made: {}", file, library.error());
        return nullptr;
    }
    // Has to succeed before any other use of the library, so the table is handed out only
    // afterwards.
    if (const CURLcode result = curl->global_init(CURL_GLOBAL_DEFAULT); result != CURLE_OK) {
        QDLog::error("cannot set up {}, so no web request can be made: {}", file,
                     curl->easy_strerror(result));
        return nullptr;
    }
    return curl;
}

} // namespace

const Curl* loadCurl(const char* file) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Curl>> loaded; // a null one could not be loaded
    // Held while loading, so that a second thread waits for the finished table instead of setting
    // libcurl up twice.
    const std::lock_guard lock(mutex);
    // Makes a null entry for a new name. If loading fails it stays null, and later calls return
    // null without trying or logging again.
    const auto [entry, isNew] = loaded.try_emplace(file);
    if (isNew) {
        entry->second = load(file);
    }
    // The map never erases an entry, so callers may keep the pointer without owning it.
    return entry->second.get();
}

} // namespace engine
