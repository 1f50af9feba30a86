#include "Classes/ThirdParty/QDThirdPartyRecord.h"

#include "engine/Engine.h"
#include "engine/storage/KeyValueStore.h"

#include <utility>

namespace {

constexpr auto kTokenTimeKey = "TakenTime";
constexpr auto kExpiresKey = "ExpiresTime";
constexpr auto kAuthorityTimeKey = "lastAuthoritytime";

int StoredInt(std::string_view key) {
    const i64 value = engine::store().get(key).asInt().value_or(0);
    return std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

} // namespace

void QDThirdPartyRecord::LoadThirdPartyUserInfo() {
    for (const auto& [key, text] : kProfileTexts) {
        m_profile.*text = engine::store().get(key).asString().value_or("");
    }
    m_profile.sex = StoredInt(kProfileSex);
    m_profile.lastAuthoritytime = engine::store().get(kAuthorityTimeKey).asNumber().value_or(0);
}

void QDThirdPartyRecord::SaveToFile() {
    StoreProfile();
    engine::store().flush();
}

void QDThirdPartyRecord::StoreProfile() const {
    for (const auto& [key, text] : kProfileTexts) {
        engine::store().set(key, m_profile.*text);
    }
    engine::store().set(kProfileSex, m_profile.sex);
    engine::store().set(kAuthorityTimeKey, m_profile.lastAuthoritytime);
}

void QDThirdPartyRecord::SetThirdPartyUserInfo(tagThirdPartyUserInfo profile) {
    m_profile = std::move(profile);
    SaveToFile();
}

void QDThirdPartyRecord::ClearThirdPartyUserInfo() {
    SetThirdPartyUserInfo({});
}

void QDThirdPartyRecord::ForgetThirdPartyUserInfo() {
    m_profile = {};
    StoreProfile();
}

void QDThirdPartyRecord::SetTaken(std::string token) {
    m_accessToken = std::move(token);
    engine::store().set("Taken", "");
}

void QDThirdPartyRecord::SetRefreshTaken(std::string token) {
    m_refreshToken = std::move(token);
    engine::store().set("RefreshTaken", "");
}

void QDThirdPartyRecord::SetTakenTime(Seconds sinceEpoch) {
    engine::store().set(kTokenTimeKey, sinceEpoch);
}

Seconds QDThirdPartyRecord::GetTakenTime() const {
    return engine::store().get(kTokenTimeKey).asNumber().value_or(0);
}

void QDThirdPartyRecord::SetExpiresTime(int seconds) {
    engine::store().set(kExpiresKey, seconds);
}

int QDThirdPartyRecord::GetExpiresTime() const {
    return StoredInt(kExpiresKey);
}
