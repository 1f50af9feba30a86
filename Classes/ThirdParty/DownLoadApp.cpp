#include "Classes/ThirdParty/DownLoadApp.h"

#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "QDCore/QDLog.h"
#include "engine/Bridge.h"
#include "engine/Engine.h"
#include "engine/net/HttpClient.h"

bool DownLoadApp(const std::string& url) {
    if (!engine::HttpClient::isWebUrl(url)) {
        QDLog::error("the address of the update is neither http nor https");
        return false;
    }
    const std::optional<bool> taken =
        engine::bridge().call<bool>(JavaLayer::kActivityClass, "DownLoadApp", url);
    if (!taken) {
        QDLog::error("jni port: function not found!");
    }
    return taken.value_or(false);
}
