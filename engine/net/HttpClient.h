#pragma once

#include "QDCore/QDTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Scheduler;

struct HttpRequest {
    enum class Method { Get, Post };

    /// A file, posted as a field of a multipart form in place of the body.
    struct Upload {
        std::string field;
        std::string path;
        std::string contentType;
    };

    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers; ///< Whole lines: "Name: value".
    std::string body;
    std::optional<Upload> upload;

    /// Real time, not the engine's. The read time-out is the longest silence once connected.
    Seconds connectTimeout = 10;
    Seconds readTimeout = 10;
};

struct HttpResponse {
    static constexpr int kNoResponse = -1;

    int status = kNoResponse;
    std::string body;
    std::string error; ///< Empty when the whole reply came, with a status of 2xx.
    std::string url;   ///< Where the redirects ended.

    bool succeeded() const { return error.empty(); }
};

/// Runs requests side by side on one worker thread. It speaks only http and https, also when redirected,
/// verifies certificates and keeps cookies in memory. Its functions are for the main thread.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// A longer reply fails.
    static constexpr std::size_t kMaxBodySize = 16 << 20;

    static constexpr const char* kCurlLibrary = "libcurl.so.4";

    /// `curlLibrary` is the libcurl that the first request loads, on the worker thread.
    explicit HttpClient(Scheduler& scheduler, std::string curlLibrary = kCurlLibrary);

    /// Abandons the requests in flight without waiting for them.
    ~HttpClient();

    /// `callback` is called once, on the main thread, in a later frame; `guard` it if its owner may go first.
    void send(const HttpRequest& request, Callback callback);

    /// Blocks until no request is in flight, so that the next frame delivers every reply, or until `patience`
    /// of real time has passed; returns which. It keeps a hand-stepped clock from outrunning the network.
    bool waitUntilIdle(Seconds patience = 30);

    /// `text` made safe to stand in a URL as one value.
    static std::string escape(std::string_view text);

    static bool isWebUrl(std::string_view url) {
        return url.starts_with("http://") || url.starts_with("https://");
    }

    /// The URL that `reference` names on the page at `base`; empty when it names none.
    static std::string resolve(const std::string& base, const std::string& reference);

private:
    class Worker;

    Scheduler& m_scheduler;
    std::string m_curlLibrary;
    std::unique_ptr<Worker> m_worker; ///< Started by the first request.
};

} // namespace engine
