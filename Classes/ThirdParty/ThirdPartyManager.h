#pragma once

#include "Classes/Global/ThirdPartyUserInfo.h"
#include "engine/base/Tracked.h"

#include <functional>

class QDJson;

/// The one platform there is; an operation that is given another does nothing and returns false.
inline constexpr int kPlatformWeChat = 1;

/// Sharing with a chat, as opposed to the player's timeline.
inline constexpr int kShareToChat = 0;

/// The phone's own services, and the WeChat sign-in on top of them; main thread only.
///
/// A callback is kept until the next operation of its kind replaces it. It runs on the main thread, and only
/// while its `owner` exists. An operation that returns false has not started and calls nothing back.
class ThirdPartyManager {
public:
    using LoginCallback = std::function<void(const tagThirdPartyUserInfo&)>;
    using PayCallback = std::function<void(int code)>;
    using RecordCallback = std::function<void()>;
    using RecordFailedCallback = std::function<void(const std::string& reason)>;
    using PlayCallback = std::function<void(const std::string& path, int tag)>;
    using PlayFailedCallback =
        std::function<void(const std::string& path, int tag, const std::string& reason)>;

    static ThirdPartyManager* GetInstance();
    virtual ~ThirdPartyManager() = default;

    virtual bool IsThirdAppInstalled(int platform) = 0;
    virtual bool InitThirdPartySDK(int platform, const std::string& appId, const std::string& secret) = 0;

    /// With a stored profile it calls back before it returns. A sign-in that fails is logged; one that the
    /// sign-in service refuses is also told to the player in a message box.
    virtual bool ThirdPartyLogin(int platform, const engine::Tracked& owner, LoginCallback onSignedIn) = 0;

    virtual bool ShareMessage(int platform, int scene, const std::string& text) = 0;
    virtual bool ShareUrl(int platform, int scene, const std::string& url, const std::string& title,
                          const std::string& description) = 0;
    virtual bool ShareImage(int platform, int scene, const std::string& path, const std::string& title,
                            const std::string& description) = 0;
    virtual bool UserPay(int platform, const std::string& order, const engine::Tracked& owner,
                         PayCallback onPaid) = 0;

    /// Records a voice clip into the file at `path`, which is whole when `onFinished` is called.
    virtual bool StartRecord(const std::string& path, const engine::Tracked& owner,
                             RecordFailedCallback onFailed) = 0;
    virtual bool StopRecord(const engine::Tracked& owner, RecordCallback onFinished) = 0;

    /// One of the two callbacks follows, with the same path and tag.
    virtual bool PlayRecord(const std::string& path, int tag, const engine::Tracked& owner,
                            PlayCallback onFinished, PlayFailedCallback onFailed) = 0;

    virtual bool VibratorDevice() = 0;

    /// From 0 to 1.
    virtual float GetBatterLevel() = 0;

    /// Whether signing in has to go through the WeChat app, because no profile is stored.
    bool IsNeedAuthority(int platform) const;

    /// Hands the stored profile, if there is one, to the sign-in callback.
    bool AnalysisLogin(int platform);

    // What the phone reports.

    void OnRequestHttpAccessToken(const std::string& code);
    void OnRequestHttpRefreshAccessToken(const std::string& refreshToken);
    void OnEventPayFinish(int code);
    void OnEventFinishRecord();
    void OnEventRecordFailed(const std::string& reason);
    void OnEventFinishPlayRecord(const std::string& path, int tag);
    void OnEventPlayVoiceFailed(const std::string& path, int tag, const std::string& reason);
    void OnEventJoinRoom(const std::string& room);

protected:
    /// Asks the platform's app for an authorisation code.
    virtual bool RequestAuthority(int platform) = 0;

    std::string m_appId;
    std::string m_appSecret;
    bool m_signInRestarted = false;
    LoginCallback m_onSignedIn;
    PayCallback m_onPaid;
    RecordCallback m_onRecorded;
    RecordFailedCallback m_onRecordFailed;
    PlayCallback m_onPlayed;
    PlayFailedCallback m_onPlayFailed;

private:
    enum class Reply { Token = 1, UserInfo = 3 };

    void Request(Reply kind, const std::string& pathAndQuery);
    void OnRequestHttpUserInfo(const std::string& accessToken, const std::string& openId);
    void OnResponse(Reply kind, const std::string& body, bool error, int status);
    void TellOfFailure();
    void TellOfRefusal(std::string_view reason);
    void OnToken(const QDJson& reply);
    void OnUserInfo(const QDJson& reply);
};
