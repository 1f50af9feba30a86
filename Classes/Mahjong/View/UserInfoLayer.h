#pragma once

#include "Classes/Mahjong/Variant.h"
#include "engine/scene/Label.h"

namespace Mahjong {

struct tagUserInfoMore {
    std::string strNickName;
    u32 dwGameID = 0;
    u32 dwIPAddress = 0;
};

/// A seat's panel: face, name, score, and the marks of the banker and of being offline. A tap on the face
/// opens the personal-info dialog.
class CUserInfoLayer : public engine::Node {
public:
    explicit CUserInfoLayer(const Variant& variant) : m_variant(variant) {}

    bool init() override;

    /// Makes it the panel of an empty seat.
    void Vacate();

    void SetStringName(std::string_view name) { m_pTextName->setText(name); }
    void SetStringScore(i64 score) { m_pTextScore->setText(std::to_string(score)); }
    void SetVisibleNickNameAndScore(bool visible);
    void SetVisibleZhuang(bool visible) { m_pImgZhuang->setVisible(visible); }
    void SetVisibleLiXian(bool visible) { m_pImgLiXian->setVisible(visible); }
    void SetUserInfoMore(const tagUserInfoMore* info);

    /// Shows the built-in face until the one at `url`, if any, has arrived.
    void LoadUserFace(const std::string& url, u32 userId);
    void SetSystemUserFace() { SetCustomUserFace("SharedRes/Img_Avatar.png"); }
    void SetCustomUserFace(std::string_view path);
    engine::ImageView* GetUserFace() const { return m_pUserFace; }
    void SetUserFaceTouchEnabled(bool enabled) { m_pUserFace->setTouchable(enabled); }

    // The ready mark is the table's, and the panel looks the same on every side.
    void SetVisibleOK(bool) {}
    void SetVisibleTing(bool) {}
    void SetUserTwoPos() {}

private:
    void OnFaceClicked();

    const Variant& m_variant;
    engine::ImageView* m_pUserFace = nullptr;
    engine::Node* m_pImgZhuang = nullptr;
    engine::Node* m_pImgLiXian = nullptr;
    engine::Node* m_pScoreFrame = nullptr;
    engine::Label* m_pTextName = nullptr;
    engine::Label* m_pTextScore = nullptr;
    tagUserInfoMore m_UserInfoMore;
};

} // namespace Mahjong
