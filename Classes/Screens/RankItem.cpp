#include "Classes/Screens/RankItem.h"

#include "Classes/WebService/QDImagicDownManager.h"
#include "Classes/WebService/ScoreEntries.h"
#include "engine/scene/Label.h"

namespace {

constexpr int kLastRankWithMedal = 4;

} // namespace

bool RankItem::init() {
    LoadLayout("layout/RankItem.csb");
    return bind(m_medal, "Image_RankOrder") && bind(m_rank, "Text_Rank") && bind(m_avatar, "Image_UserIcon");
}

void RankItem::SetRankInfo(const tagRankInfo& info) {
    m_medal->setVisible(info.rank <= kLastRankWithMedal);
    if (m_medal->isVisible()) {
        m_medal->setPicture(fmt::format("image/lobby/ranking/Img_Rank{}.png", info.rank));
    }
    m_rank->setText(std::to_string(info.rank));
    ShowText("Text_NickName", info.nickname);
    ShowScore("Text_UserScore", info.score);
    QDImagicDownManager::GetInstance()->addDown(m_avatar, info.iconUrl, static_cast<u32>(info.userId));
}
