#pragma once

#include "engine/net/HttpClient.h"

namespace HttpUtils {

/// After an error `body` is empty, but for the reply of a service that answered with a status of failure
/// (`status`, or HttpResponse::kNoResponse when nothing came).
using Callback = std::function<void(const std::string& body, bool error, int status)>;

void requestHttp(Callback callback, std::string url, std::string body, engine::HttpRequest::Method method,
                 Seconds timeOut);
void onResponse(const Callback& callback, const engine::HttpResponse& response);

} // namespace HttpUtils
