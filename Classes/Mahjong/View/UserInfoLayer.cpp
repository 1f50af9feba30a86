/*
 * Fills a seat's panel and opens the info dialog when its face is tapped. Every change of face
 * runs through SetCustomUserFace, which ends any earlier download's claim on the picture and
 * restores the plain tint. The dialog shows the details last stored by SetUserInfoMore, or blank
 * ones after Vacate.
 */
#include "Classes/Mahjong/View/UserInfoLayer.h"

#include "Classes/Mahjong/View/Screen.h"
#include "Classes/PlatForm/UserInfo.h"
#include "Classes/WebService/QDImagicDownManager.h"
#include "engine/ui/Layout.h"

namespace Mahjong {
namespace {

/// Of the face on an empty seat.
constexpr engine::Color kSilhouette{30, 70, 55};

} // namespace

bool CUserInfoLayer::init() {
    setSize(addChild(engine::loadLayout("GameZIRE/layout/UserInfo.csb"))->size());
    if (!(bind(m_pUserFace, "Img_Avatar") && bind(m_pImgZhuang, "Img_Zhuang") &&
          bind(m_pImgLiXian, "Img_lixian") && bind(m_pScoreFrame, "Image_ScoreFrame") &&
          bind(m_pTextName, "Text_Name") && bind(m_pTextScore, "Text_Score"))) {
        return false;
    }
    m_pUserFace->onClick([this] { OnFaceClicked(); });
    SetUserFaceTouchEnabled(true);
    // Comes last because it touches all the widgets bound above.
    Vacate();
    return true;
}

void CUserInfoLayer::Vacate() {
    m_UserInfoMore = {};
    SetSystemUserFace();
    // Must follow SetSystemUserFace, which sets the tint back to white.
    m_pUserFace->setTint(kSilhouette);
    SetVisibleZhuang(false);
    SetVisibleLiXian(false);
    SetVisibleNickNameAndScore(false);
}

void CUserInfoLayer::SetVisibleNickNameAndScore(bool visible) {
    m_pTextName->setVisible(visible);
    m_pTextScore->setVisible(visible);
    m_pScoreFrame->setVisible(visible);
}

void CUserInfoLayer::SetUserInfoMore(const tagUserInfoMore* info) {
    // Null keeps the previous details; Vacate is what empties them.
    if (info) {
        m_UserInfoMore = *info;
    }
}

void CUserInfoLayer::LoadUserFace(const std::string& url, u32 userId) {
    // Has to precede addDown: it calls Forget for this same view, which would otherwise come after
    // the new request.
    SetSystemUserFace();
    QDImagicDownManager::GetInstance()->addDown(m_pUserFace, url, userId);
}

void CUserInfoLayer::SetCustomUserFace(std::string_view path) {
    QDImagicDownManager::GetInstance()->Forget(m_pUserFace);
    m_pUserFace->setPicture(path);
    m_pUserFace->setTint(engine::kWhite);
}

void CUserInfoLayer::OnFaceClicked() {
    // A game id of 0 is what Vacate leaves behind, so a tap on an empty seat does nothing unless
    // the variant allows any face.
    if (m_UserInfoMore.dwGameID == 0 && !m_variant.showsInfoOfAnyFace) {
        return;
    }
    if (const auto dialog = engine::create<UserInfo>()) {
        dialog->SetUserInfo(m_UserInfoMore.strNickName, m_UserInfoMore.dwGameID, m_UserInfoMore.dwIPAddress);
        PushOnScreenOf(*this, dialog);
    }
}

} // namespace Mahjong
