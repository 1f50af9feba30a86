#pragma once

#include "Classes/Screens/ListRows.h"

struct tagRankInfo;

namespace engine {
class DigitLabel;
}

/// A player in the rank list.
class RankItem : public ScoreRow {
public:
    bool init() override;

    void SetRankInfo(const tagRankInfo& info);

private:
    engine::Sprite* m_medal = nullptr;
    engine::DigitLabel* m_rank = nullptr;
    engine::Sprite* m_avatar = nullptr;
};
