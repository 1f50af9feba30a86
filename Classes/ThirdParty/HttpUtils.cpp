#include "Classes/ThirdParty/HttpUtils.h"

#include "QDCore/QDLog.h"
#include "engine/Engine.h"

namespace HttpUtils {

void requestHttp(Callback callback, std::string url, std::string body, engine::HttpRequest::Method method,
                 Seconds timeOut) {
    engine::http().send({.method = method,
                         .url = std::move(url),
                         .body = std::move(body),
                         .connectTimeout = timeOut,
                         .readTimeout = timeOut},
                        std::bind_front(onResponse, std::move(callback)));
}

void onResponse(const Callback& callback, const engine::HttpResponse& response) {
    if (response.succeeded()) {
        callback(response.body, false, response.status);
        return;
    }
    const bool answered = response.status != engine::HttpResponse::kNoResponse;
    if (!answered) {
        QDLog::debug("Log:response =null,plase check it.");
    }
    QDLog::error("ERROR BUFFER:{}", response.error);
    callback(answered ? response.body : "", true, response.status);
}

} // namespace HttpUtils
