/*
 * Sets up one libcurl transfer from an HttpRequest, collects the body of the reply while it runs,
 * and turns the outcome into an HttpResponse. The constructor fills in the options, libcurl then
 * hands each piece of the body to receive, and finish is good for one call, since it moves the
 * body out. The handle keeps pointers to m_body, the header list and the form, so the object must
 * outlive the transfer.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/net/SourceAddress.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMostRedirects = 5;

/// This machine, besides the hosts that the environment exempts.
std::string hostsWithoutProxy() {
    // The lower-case name wins, even when set to nothing. A lone "*" exempts every host but loses
    // that meaning inside a list, so it is returned as it stands.
    const char* variable = std::getenv("no_proxy") ? std::getenv("no_proxy") : std::getenv("NO_PROXY");
    const std::string exempt = variable ? variable : "";
    return exempt == "*" ? exempt : "localhost,127.0.0.0/8,::1," + exempt;
}

} // namespace

// The read time-out is rounded up to whole seconds: 0.3 becomes 1, where 0 would switch the check
// off.
HttpTransfer::HttpTransfer(const Curl& curl, const HttpRequest& request) : m_curl(curl) {
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMostRedirects);
    set(CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    set(CURLOPT_COOKIEFILE, ""); // turns cookies on and reads no file
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L); // shutting down does not wait for the resolver
    if (!sourceAddress().empty()) {
        set(CURLOPT_INTERFACE, ("host!" + sourceAddress()).c_str());
    }
    set(CURLOPT_CONNECTTIMEOUT_MS, std::lround(request.connectTimeout * 1000));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, std::lround(std::ceil(request.readTimeout)));
    set(CURLOPT_WRITEFUNCTION, &receive);
    set(CURLOPT_WRITEDATA, &m_body);
    for (const std::string& line : request.headers) {
        m_headers.reset(m_curl.slist_append(m_headers.release(), line.c_str()));
    }
    set(CURLOPT_HTTPHEADER, m_headers.get());
    setContent(request);
}

void HttpTransfer::setContent(const HttpRequest& request) {
    // An upload takes precedence over the method and the body.
    if (request.upload) {
        m_form.reset(m_curl.mime_init(handle()));
        curl_mimepart* part = m_curl.mime_addpart(m_form.get());
        m_curl.mime_name(part, request.upload->field.c_str());
        m_curl.mime_filedata(part, request.upload->path.c_str());
        m_curl.mime_type(part, request.upload->contentType.c_str());
        set(CURLOPT_MIMEPOST, m_form.get());
    } else if (request.method == HttpRequest::Method::Post) {
        set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        set(CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
}

std::size_t HttpTransfer::receive(char* data, std::size_t, std::size_t size, void* body) {
    auto& text = *static_cast<std::string*>(body);
    // Refusing a piece ends the transfer with CURLE_WRITE_ERROR, which finish reports as too
    // large; a body of exactly the limit passes.
    if (text.size() + size > HttpClient::kMaxBodySize) {
        return CURL_WRITEFUNC_ERROR;
    }
    text.append(data, size);
    return size;
}

HttpResponse HttpTransfer::finish(CURLcode result) {
    long status = 0;
    char* url = nullptr;
    m_curl.easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    m_curl.easy_getinfo(handle(), CURLINFO_EFFECTIVE_URL, &url);
    HttpResponse response{.status = status > 0 ? static_cast<int>(status) : HttpResponse::kNoResponse,
                          .url = url ? url : ""};
    if (result != CURLE_OK) {
        response.error =
            result == CURLE_WRITE_ERROR ? "The reply is too large" : m_curl.easy_strerror(result);
        return response;
    }
    // A 404 gives 4 here and sets the error, yet its body is kept; a failed transfer has returned
    // above without one.
    if (status / 100 != 2) {
        response.error = "HTTP status " + std::to_string(status);
    }
    response.body = std::move(m_body);
    return response;
}

} // namespace engine
