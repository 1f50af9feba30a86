#pragma once

#include "engine/net/HttpClient.h"

namespace HttpUtils {

/// `body` is empty after an error.
using Callback = std::function<void(const std::string& body, bool error)>;

void requestHttp(Callback callback, std::string url, std::string body, engine::HttpRequest::Method method,
                 Seconds timeOut);
void onResponse(const Callback& callback, const engine::HttpResponse& response);

} // namespace HttpUtils
