#pragma once

#include "engine/net/Curl.h"
#include "engine/net/HttpClient.h"

namespace engine {

/// One request of the HttpClient as libcurl runs it, and the reply so far.
class HttpTransfer {
public:
    HttpTransfer(const Curl& curl, const HttpRequest& request);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* handle() const { return m_handle.get(); }

    /// The response, now that libcurl has ended the transfer with `result`.
    HttpResponse finish(CURLcode result);

private:
    void set(CURLoption option, auto value) { m_curl.easy_setopt(handle(), option, value); }
    void setContent(const HttpRequest& request);
    static std::size_t receive(char* data, std::size_t, std::size_t size, void* body);

    const Curl& m_curl;
    CurlPointer<curl_slist, &Curl::slist_free_all> m_headers{nullptr, {&m_curl}};
    CurlPointer<curl_mime, &Curl::mime_free> m_form{nullptr, {&m_curl}};
    CurlPointer<CURL, &Curl::easy_cleanup> m_handle{m_curl.easy_init(), {&m_curl}};
    std::string m_body;
};

} // namespace engine
