/*
 * Carries out the manager's operations by calling Java methods through engine::bridge(). An
 * operation with callbacks first stores them in the base class's members, tied to their owner, and
 * then makes the call; the outcome comes later through the OnEvent handlers. The returned bool
 * tells only whether the layer has started, and a call that cannot be made counts as false.
 */
#include "Classes/ThirdParty/platform/Android/ThirdPartyManagerAndroid.h"

#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "QDCore/QDLog.h"
#include "engine/Bridge.h"
#include "engine/Engine.h"

namespace {

// An empty result means that the call itself failed, which is logged here; it differs from a
// method that ran and returned false or 0.
template <typename Result>
std::optional<Result> Invoke(std::string_view method, const auto&... arguments) {
    const auto result = engine::bridge().call<Result>(JavaLayer::kManagerClass, method, arguments...);
    if (!result) {
        QDLog::error("{} {}: error to get methodInfo", __FILE__, __LINE__);
    }
    return result;
}

// The "ok" trace tells that the method was reached, even if it answered false. Without a result
// the answer is false, and the trace ends at "start".
bool Call(std::string_view method, const auto&... arguments) {
    const auto trace = [method](std::string_view stage) {
        QDLog::debug("ThirdPartyManagerAndroid Debug: ThirdPartyManagerAndroid::{} {}", method, stage);
    };
    trace("start");
    const std::optional<bool> result = Invoke<bool>(method, arguments...);
    if (result) {
        trace("ok");
    }
    return result.value_or(false);
}

// The && stops before the bridge for any other platform, so Java never sees it from here.
bool CallPlatform(std::string_view method, int platform, const auto&... arguments) {
    return platform == kPlatformWeChat && Call(method, platform, arguments...);
}

// An empty callback stays empty. Wrapped in a guard it would become a std::function that tests as
// set, and a later check for null would no longer catch it.
template <typename Callback>
Callback OwnedBy(const engine::Tracked& owner, Callback callback) {
    return callback ? Callback(owner.guard(std::move(callback))) : nullptr;
}

} // namespace

ThirdPartyManager* ThirdPartyManager::GetInstance() {
    static ThirdPartyManagerAndroid instance;
    return &instance;
}

bool ThirdPartyManagerAndroid::IsThirdAppInstalled(int platform) {
    return CallPlatform("IsThirdAppInstalled", platform);
}

bool ThirdPartyManagerAndroid::InitThirdPartySDK(int platform, const std::string& appId,
                                                 const std::string& secret) {
    if (platform != kPlatformWeChat) {
        return false;
    }
    // Kept before the call, so both are stored even when the layer answers false.
    m_appId = appId;
    m_appSecret = secret;
    return Call("InitThirdPartySDK", platform, appId, secret);
}

bool ThirdPartyManagerAndroid::ThirdPartyLogin(int platform, const engine::Tracked& owner,
                                               LoginCallback onSignedIn) {
    if (platform != kPlatformWeChat) {
        return false;
    }
    // This has to come before AnalysisLogin, which may hand a stored profile to the callback
    // before it returns.
    m_onSignedIn = OwnedBy(owner, std::move(onSignedIn));
    m_signInRestarted = false;
    // The app is asked for authority only when AnalysisLogin returns false.
    return AnalysisLogin(platform) || RequestAuthority(platform);
}

bool ThirdPartyManagerAndroid::RequestAuthority(int platform) {
    return Call("ThirdPartyLogin", platform);
}

bool ThirdPartyManagerAndroid::ShareMessage(int platform, int scene, const std::string& text) {
    return CallPlatform("ShareMessage", platform, scene, text);
}

bool ThirdPartyManagerAndroid::ShareUrl(int platform, int scene, const std::string& url,
                                        const std::string& title, const std::string& description) {
    return CallPlatform("ShareUrl", platform, scene, url, title, description);
}

bool ThirdPartyManagerAndroid::ShareImage(int platform, int scene, const std::string& path,
                                          const std::string& title, const std::string& description) {
    return CallPlatform("ShareImage", platform, scene, path, title, description);
}

bool ThirdPartyManagerAndroid::UserPay(int platform, const std::string& order, const engine::Tracked& owner,
                                       PayCallback onPaid) {
    if (platform != kPlatformWeChat) {
        return false;
    }
    m_onPaid = OwnedBy(owner, std::move(onPaid));
    return Call("UserPay", platform, order);
}

bool ThirdPartyManagerAndroid::StartRecord(const std::string& path, const engine::Tracked& owner,
                                           RecordFailedCallback onFailed) {
    // This callback also serves a failure after StopRecord, which takes none of its own.
    m_onRecordFailed = OwnedBy(owner, std::move(onFailed));
    return Call("StartRecord", path);
}

bool ThirdPartyManagerAndroid::StopRecord(const engine::Tracked& owner, RecordCallback onFinished) {
    m_onRecorded = OwnedBy(owner, std::move(onFinished));
    return Call("StopRecord");
}

bool ThirdPartyManagerAndroid::PlayRecord(const std::string& path, int tag, const engine::Tracked& owner,
                                          PlayCallback onFinished, PlayFailedCallback onFailed) {
    m_onPlayed = OwnedBy(owner, std::move(onFinished));
    m_onPlayFailed = OwnedBy(owner, std::move(onFailed));
    return Call("PlayRecord", path, tag);
}

bool ThirdPartyManagerAndroid::VibratorDevice() {
    return Call("VibratorDevice");
}

float ThirdPartyManagerAndroid::GetBatterLevel() {
    // A battery level that cannot be read counts as full; a real 0 from Java is passed on as 0.
    return Invoke<float>("GetBatterLevel").value_or(1);
}
