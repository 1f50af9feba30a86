#pragma once

#include <curl/curl.h>

#include <memory>

namespace engine {

/// The libcurl functions that the HTTP client calls. The program does not link libcurl: it is loaded when the
/// first request needs it, so that starting waits neither for it nor for the many libraries that it brings.
struct Curl {
    decltype(&curl_global_init) global_init;
    decltype(&curl_free) free;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_free) mime_free;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_name) mime_name;
    decltype(&curl_mime_filedata) mime_filedata;
    decltype(&curl_mime_type) mime_type;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_share_init) share_init;
    decltype(&curl_share_cleanup) share_cleanup;
    decltype(&curl_share_setopt) share_setopt;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
};

/// The functions of the libcurl that `file` names, loaded and set up by the first call for it, from whichever
/// thread; a later call waits for that one. Null when it cannot be loaded, which the log says once.
const Curl* loadCurl(const char* file);

/// Owns a libcurl object, which `Free` of the table that made it releases.
template <typename T, auto Curl::*Free>
struct CurlDeleter {
    const Curl* curl = nullptr;
    void operator()(T* object) const { (curl->*Free)(object); }
};
template <typename T, auto Curl::*Free>
using CurlPointer = std::unique_ptr<T, CurlDeleter<T, Free>>;

} // namespace engine
