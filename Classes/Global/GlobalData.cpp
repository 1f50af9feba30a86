/*
 * Fills, empties and derives parts of the signed-in player's data. Phone details are cut out of
 * one text by key, and the dynamic password is made from the temporary one, which must therefore
 * be set first.
 */
#include "Classes/Global/GlobalData.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "QDCore/QDText.h"
#include "QDCore/QDTools.h"

#include <cstdlib>

void CGlobalData::ResetUserInfoData() {
    m_user = {};
    m_expand = {};
}

void CGlobalData::SetExpandUserData(std::string_view text) {
    constexpr std::size_t kPhoneDigits = 11;
    if (!text.empty()) {
        m_expand.phoneBound = std::atoi(getValueByKey(text, "bBinded").c_str()) != 0;
        m_expand.mobilePhone = QDText::cut(getValueByKey(text, "MobilePhone"), kPhoneDigits);
    }
}

void CGlobalData::setInurePassword(std::string_view password) {
    m_expand.insurePassword = QDTools::UTF8ToUnicode(password).substr(0, protocol::kDigestUnits - 1);
}

std::string CGlobalData::getValueByKey(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == text.npos) {
        QDLog::error("not found key");
        QD_FAIL();
        return {};
    }
    // For "bBinded=1#" and "bBinded", 8 characters go and "1" remains. The minimum covers a key
    // that ends the text.
    text.remove_prefix(std::min(at + key.size() + 1, text.size()));
    return std::string(text.substr(0, text.find('#')));
}

void CGlobalData::RenewDynamicPassword() {
    m_user.dynamicPassword = QDTools::UTF8ToUnicode(QDTools::md5Hex(m_temporaryPassword));
}
