/*
 * Runs the dialog of a vote to dissolve the room. SetDismissInfo brings the requester and the time
 * left, SetUserAnswer brings an agreement, and both end in UpdateUI, which redraws the prompt and
 * rows from m_wRequestChair, m_cbAgreed and the table's current users. A one-second timer counts
 * down on its own, and the player's click goes out through Answer.
 */
#include "Classes/Table/DismissGameLayer.h"

#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/WebService/QDImagicDownManager.h"
#include "QDCore/QDAssert.h"
#include "QDCore/QDText.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"

namespace Table {

namespace {

constexpr engine::Color kWaitingColor{150, 110, 70};
constexpr engine::Color kAgreedColor{20, 119, 58};

std::string TextAbout(std::string_view key, const IClientTableUserItem& user) {
    constexpr std::size_t kMaxBytes = 127;
    return std::string(QDText::cut(lookUp(key, QDTools::UnicodeToUTF8(user.GetNickName())), kMaxBytes));
}

std::string AvatarOf(const IClientTableUserItem& user) {
    std::string stored = QDImagicDownManager::GetImageName(user.GetUserIconUrl(), user.GetUserID());
    // The file is looked up at every call, so a picture stored later replaces the default at the
    // next UpdateUI.
    return !stored.empty() && engine::files().exists(stored) ? stored : "SharedRes/Img_Avatar.png";
}

} // namespace

bool DismissGameLayer::init() {
    dim();
    addCenteredLayout(m_style.layout);
    if (!bind(m_pLeftTime, "AtlasLabel_1") || !bind(m_pPrompt, "Text_Prompt") ||
        !bind(m_pBtnConfirm, "Btn_Confirm") || !bind(m_pBtnCancel, "Btn_Cancel") ||
        !bind(m_waiting, "Text_Waiting")) {
        return false;
    }
    // The requester gets no row, so a table of four chairs needs Row0 to Row2 in its layout.
    m_rows.resize(m_table.GetLimits().chairs - 1U);
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (!BindRow(row)) {
            return false;
        }
    }
    m_pBtnConfirm->onClick([this] { OnEventClickedSure(); });
    m_pBtnCancel->onClick([this] { OnEventClickedCancel(); });
    ShowLeftTime();
    return true;
}

bool DismissGameLayer::BindRow(std::size_t index) {
    Row& row = m_rows[index];
    return bind(row.root, fmt::format("Row{}", index)) &&
           bind(row.m_pUserName, fmt::format("Text_User{}", index)) &&
           bind(row.m_pUserStatus, fmt::format("Text_Status{}", index)) &&
           (!m_style.showsAvatars || bind(row.face, fmt::format("Sprite_user_{}/Img_Head", index)));
}

void DismissGameLayer::onEnter() {
    QDDialogLayer::onEnter();
    m_countdown = engine::scheduler().every(1, [this] { OnTimerLeftTimeCallBack(); });
}

void DismissGameLayer::SetDismissInfo(u16 requester, int secondsLeft) {
    m_wRequestChair = requester;
    m_nLeftTime = std::max(secondsLeft, 0);
    ShowLeftTime();
    UpdateUI();
}

void DismissGameLayer::SetUserAnswer(u16 chair) {
    QD_CHECK(chair < m_table.GetLimits().chairs);
    m_cbAgreed[chair] = true;
    UpdateUI();
}

void DismissGameLayer::UpdateUI() {
    const u16 chairs = m_table.GetLimits().chairs;
    const u16 ownChair = m_table.GetMeChairID();
    const IClientTableUserItem* const requester =
        m_wRequestChair < chairs ? m_table.GetTableUserItem(m_wRequestChair) : nullptr;
    // Without a seated requester nothing is redrawn, but SetUserAnswer has stored its flag by
    // then, so a later call shows it.
    if (!requester || ownChair >= chairs) {
        return;
    }
    const bool ownRequest = m_wRequestChair == ownChair;
    m_pPrompt->setText(TextAbout(ownRequest ? "@dismisscontent0" : "@dismisscontent1", *requester));
    if (ownRequest || m_cbAgreed[ownChair]) {
        HideButtons();
    }

    for (const Row& row : m_rows) {
        row.root->setVisible(false);
    }
    // Rows fill without gaps: with four chairs, requester 1 and chair 2 empty, chairs 0 and 3 take
    // rows 0 and 1, and row 2 stays hidden. Skipping the requester leaves at most chairs - 1
    // users, so the iterator stays within m_rows.
    auto row = m_rows.begin();
    for (u16 chair = 0; chair < chairs; ++chair) {
        if (chair != m_wRequestChair && m_table.GetTableUserItem(chair)) {
            FillRow(*row++, chair);
        }
    }
}

// Expects a seated chair, which UpdateUI has checked: the user is dereferenced at once.
void DismissGameLayer::FillRow(const Row& row, u16 chair) {
    const IClientTableUserItem& user = *m_table.GetTableUserItem(chair);
    row.root->setVisible(true);
    row.m_pUserName->setText(TextAbout("@dismissuser", user));
    row.m_pUserStatus->setText(lookUp(m_cbAgreed[chair] ? "@dismissaction1" : "@dismissaction0"));
    row.m_pUserStatus->setTextColor(m_cbAgreed[chair] ? kAgreedColor : kWaitingColor);
    if (row.face) {
        row.face->setPicture(AvatarOf(user));
    }
}

void DismissGameLayer::ShowLeftTime() {
    m_pLeftTime->setText(std::to_string(m_nLeftTime));
}

void DismissGameLayer::OnTimerLeftTimeCallBack() {
    if (m_nLeftTime > 0) {
        --m_nLeftTime;
        ShowLeftTime();
    } else {
        // Zero stays on show for one tick: from 1, the first tick shows 0 and the second hides the
        // dialog. The table reads the hidden state as room for a new vote.
        setVisible(false);
    }
}

void DismissGameLayer::Answer(bool agree) {
    m_table.SendSocketData(protocol::kSubDismissAnswer, protocol::CMD_C_DismissAnswer{agree});
    // The player's own row does not change here; it turns to agreed when SetUserAnswer names this
    // chair.
    HideButtons();
}

// Nothing in this class shows the buttons again, so a new vote needs a new dialog.
void DismissGameLayer::HideButtons() {
    m_pBtnConfirm->setVisible(false);
    m_pBtnCancel->setVisible(false);
    m_waiting->setVisible(true);
}

} // namespace Table
