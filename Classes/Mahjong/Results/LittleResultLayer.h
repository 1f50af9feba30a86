#pragma once

#include "Classes/Mahjong/Results/ResultLayer.h"
#include "engine/gfx/Pictures.h"
#include "rules/Mahjong/GameLogic.h"

namespace Mahjong {

class TableCardControl;
class WeaveCardControl;

/// One chair's row in a hand's result.
class CLittleResultOnePersonLayer : public ResultRow {
public:
    CLittleResultOnePersonLayer(const ResultStyle& style, const CGameLogic& logic)
        : m_style(style), m_logic(logic) {}

    bool init() override;

    /// Replaces all that the row shows.
    void SetResultData(const tagOneResultData& row);
    void SetWeaveCard(Melds melds);
    /// Lays the winning tile beside the hand; none without a kind or a tile.
    void SetHuEyeCard(u32 huKind, Tile tile);
    void EmptyWeaveCard();

private:
    void ShowHand(const tagOneResultData& row);
    void ShowFans(const tagOneResultData& row);

    ResultStyle m_style;
    const CGameLogic& m_logic;
    engine::Label* m_pTextType = nullptr;
    engine::Label* m_pTextBeiShuNum = nullptr;
    engine::Node* m_pTextBeiShuTitle = nullptr;
    engine::Node* m_pImgHu = nullptr;
    engine::Node* m_pZhuang = nullptr;
    engine::Sprite* m_pHuMark = nullptr;
    WeaveCardControl* m_pWeaveCard = nullptr;
    TableCardControl* m_pTableCard = nullptr;
    engine::Sprite* m_pHuCardSprite = nullptr;
};

/// A hand's result. Its buttons post LOCAL_CMD_RESULT_START or, after the room's last hand,
/// LOCAL_CMD_RESULT_CLOSE.
class CLittleResultLayer : public ResultLayer {
public:
    CLittleResultLayer(const ResultStyle& style, const CGameLogic& logic);

    bool init() override;

    /// Replaces all that the dialog shows.
    void SetScoreInfo(const tagGameScoreInfo& info);
    /// Takes the melds off every row.
    void EmptyData();

private:
    void OnEventClickedStart();
    void OnEventClickedClose();

    const CGameLogic& m_logic;
    engine::SheetLease m_tileSheet{"SharedRes/SparrowCard"};
    engine::SheetLease m_markSheet{"SharedRes/xzmj"};
    engine::Widget* m_pBtnStart = nullptr;
    engine::Widget* m_pBtnLook = nullptr;
    engine::Node* m_pWinTitle = nullptr;
    engine::Node* m_pLoseTitle = nullptr;
    std::vector<CLittleResultOnePersonLayer*> m_pOnePerson; ///< By chair.
};

} // namespace Mahjong
