#pragma once

#include "engine/net/HttpClient.h"

#include <curl/curl.h>

namespace engine {

/// Owns a libcurl object that `Free` releases.
template <typename T, auto Free>
struct CurlDeleter {
    void operator()(T* object) const { Free(object); }
};
template <typename T, auto Free>
using CurlPointer = std::unique_ptr<T, CurlDeleter<T, Free>>;

/// One request of the HttpClient as libcurl runs it, and the reply so far.
class HttpTransfer {
public:
    explicit HttpTransfer(const HttpRequest& request);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* handle() const { return m_handle.get(); }

    /// The response, now that libcurl has ended the transfer with `result`.
    HttpResponse finish(CURLcode result);

private:
    void set(CURLoption option, auto value) { curl_easy_setopt(handle(), option, value); }
    void setContent(const HttpRequest& request);
    static std::size_t receive(char* data, std::size_t, std::size_t size, void* body);

    CurlPointer<curl_slist, curl_slist_free_all> m_headers;
    CurlPointer<curl_mime, curl_mime_free> m_form;
    CurlPointer<CURL, curl_easy_cleanup> m_handle{curl_easy_init()};
    std::string m_body;
};

} // namespace engine
