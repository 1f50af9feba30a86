/*
 * Declares the implementation of ThirdPartyManager that GetInstance() hands out, which adds no
 * state of its own and keeps callbacks and app data in the base class.
 */
#pragma once

#include "Classes/ThirdParty/ThirdPartyManager.h"

/// Makes each operation one call of the method of the same name in JavaLayer.h.
class ThirdPartyManagerAndroid final : public ThirdPartyManager {
public:
    bool IsThirdAppInstalled(int platform) override;
    bool InitThirdPartySDK(int platform, const std::string& appId, const std::string& secret) override;
    // Replaces the sign-in callback, then tries the stored profile before it turns to the app.
    bool ThirdPartyLogin(int platform, const engine::Tracked& owner, LoginCallback onSignedIn) override;
    bool ShareMessage(int platform, int scene, const std::string& text) override;
    bool ShareUrl(int platform, int scene, const std::string& url, const std::string& title,
                  const std::string& description) override;
    bool ShareImage(int platform, int scene, const std::string& path, const std::string& title,
                    const std::string& description) override;
    bool UserPay(int platform, const std::string& order, const engine::Tracked& owner,
                 PayCallback onPaid) override;
    bool StartRecord(const std::string& path, const engine::Tracked& owner,
                     RecordFailedCallback onFailed) override;
    // Takes only the callback for success; a failure goes to the one given to StartRecord.
    bool StopRecord(const engine::Tracked& owner, RecordCallback onFinished) override;
    bool PlayRecord(const std::string& path, int tag, const engine::Tracked& owner, PlayCallback onFinished,
                    PlayFailedCallback onFailed) override;
    bool VibratorDevice() override;
    // Also 1 when the Java method cannot be called.
    float GetBatterLevel() override;

private:
    // Passes `platform` on without checking it, so the caller must have done so.
    bool RequestAuthority(int platform) override;
};
