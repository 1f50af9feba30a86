#pragma once

#include "Classes/Global/PlayStatistics.h"
#include "Classes/Global/ThirdPartyUserInfo.h"
#include "QDCore/QDSingleton.h"
#include "protocol/Logon.h"

/// What the logon server said of the player, and what the client adds.
struct tagGlobalUserData : protocol::LogonSuccess {
    std::u16string dynamicPassword;
    u8 masterOrder = 0;
    u8 memberOrder = 0;
    PlayCounts counts;
};

struct tagExpandUserData {
    bool showBank = false;
    i32 totalCount = 0;
    i32 winCount = 0;
    i32 lostCount = 0;
    i32 drawCount = 0;
    i32 fleeCount = 0;
    i32 loveliness = 0;
    bool showNotice = false;
    i64 gameCoins = 0;
    i64 noteCardPrice = 0;
    std::u16string insurePassword;
    bool phoneBound = false;
    std::string mobilePhone;
};

/// The signed-in player.
class CGlobalData : public QDSingleton<CGlobalData>, public PlayStatistics {
public:
    /// Read and written in place.
    tagGlobalUserData* GetGlobalUserData() { return &m_user; }
    tagExpandUserData* GetExpandUserData() { return &m_expand; }

    /// Empties those two; the profile and the temporary account stay.
    void ResetUserInfoData();

    u8 GetMemberOrder() const { return m_user.memberOrder; }
    u8 GetMasterOrder() const { return m_user.masterOrder; }

    /// Takes the bound phone from a text of the form "bBinded=1#MobilePhone=...#".
    void SetExpandUserData(std::string_view text);
    void setInurePassword(std::string_view password);

    /// What stands between the separator after `key` and the next "#".
    static std::string getValueByKey(std::string_view text, std::string_view key);

    /// Empty for a guest.
    void SetThirdPartyUserInfo(tagThirdPartyUserInfo profile) { m_profile = std::move(profile); }
    const tagThirdPartyUserInfo& GetThirdPartyUserInfo() const { return m_profile; }
    void SetThirdLogin(bool byWeChat) { m_byWeChat = byWeChat; }
    bool IsLoginByThirdParty() const { return m_byWeChat; }

    void SetTempPassWord(std::string password) { m_temporaryPassword = std::move(password); }
    const std::string& GetTempPassWord() const { return m_temporaryPassword; }
    void SetTempAccounts(std::string account) { m_temporaryAccount = std::move(account); }
    const std::string& GetTempAccounts() const { return m_temporaryAccount; }

    /// Makes the digest of the temporary password the dynamic password, with which the game link logs on.
    void RenewDynamicPassword();

private:
    PlayCounts GetPlayCounts() const override { return m_user.counts; }

    tagGlobalUserData m_user;
    tagExpandUserData m_expand;
    tagThirdPartyUserInfo m_profile;
    bool m_byWeChat = false;
    std::string m_temporaryAccount;
    std::string m_temporaryPassword;
};
