/*
 * Shows how one hand ended, with a heading and a row for each chair. init builds the rows from the
 * style's gaps and wires the buttons; SetScoreInfo then fills everything from one
 * tagGameScoreInfo, so it needs an init that succeeded. Within a row the melds, the hand and the
 * winning tile stand side by side, each placed by the width of the one before, which fixes the
 * order in which they are filled. The start and look buttons change nothing here but post a
 * message to the game scene.
 */
#include "Classes/Mahjong/Results/LittleResultLayer.h"

#include "Classes/Mahjong/Results/Wording.h"
#include "Classes/Mahjong/Tiles/TableCardControl.h"
#include "Classes/Mahjong/Tiles/WeaveCardControl.h"
#include "core/message/QDMessageMGT.h"

namespace Mahjong {
namespace {

constexpr float kTileScale = 0.8f;
constexpr float kMeldsX = 110;
constexpr float kGapBeforeHand = 10;
constexpr float kGapBeforeWinningTile = 15;

/// A longer line of terms is shrunk to this.
constexpr float kTermsWidth = 1010;

// Takes the height from the node before and adds that node's scaled width. After a node at x 110
// that is 200 wide at scale 0.8, a gap of 10 gives 110 + 160 + 10 = 280.
void PlaceAfter(engine::Node& node, const engine::Node& before, float gap) {
    node.setPosition(before.position() + engine::Vec2{before.size().width * before.scale() + gap, 0});
}

i32 WinsOnDiscardsOf(u16 chair, const tagGameScoreInfo& info) {
    i32 wins = 0;
    for (u16 other = 0; other < info.seats.size(); ++other) {
        const tagSeatScore& seat = info.seats[other];
        // A self-drawn win names the winner as its own provider, so leaving out the chair itself
        // keeps such wins from counting. If chairs 1 and 2 both won on a tile from chair 0, chair
        // 0 gets 2.
        wins += other != chair && seat.dwHuKind != 0 && seat.wProvideUser == chair;
    }
    return wins;
}

} // namespace

bool CLittleResultOnePersonLayer::init() {
    if (!Load("GameZIRE/layout/LittleResultOnePersonLayer.csb", "Img_Avatar_2", "Text_ScoreNum") ||
        !bind(m_pTextType, "Text_type") || !bind(m_pTextBeiShuNum, "Text_BeiShuNum") ||
        !bind(m_pTextBeiShuTitle, "Text_BeiShuTitle") || !bind(m_pImgHu, "Img_Hu") ||
        !bind(m_pHuMark, "Sprite_HuMark") || !bind(m_pZhuang, "Z_zhuang_1")) {
        return false;
    }
    m_pWeaveCard = add<WeaveCardControl>();
    m_pWeaveCard->SetDirection(enDirection::Bottom);
    m_pWeaveCard->setPosition({kMeldsX, m_style.meldsY});
    m_pTableCard = add<TableCardControl>();
    m_pTableCard->SetDirection(enDirection::Bottom);
    m_pHuCardSprite = add<engine::Sprite>();
    m_pHuCardSprite->setName("Sprite_HuCard");
    for (Node* const tiles : std::initializer_list<Node*>{m_pWeaveCard, m_pTableCard, m_pHuCardSprite}) {
        // PlaceAfter works out left edges, so the three must be anchored at the left to stand
        // clear of each other.
        tiles->setAnchor(engine::anchor::kBottomLeft);
        tiles->setScale(kTileScale);
    }
    return true;
}

void CLittleResultOnePersonLayer::SetResultData(const tagOneResultData& row) {
    ShowPlayer(row, row.llGameScore, row.cbHighlight);
    m_pZhuang->setVisible(row.cbBanker);
    // The next three calls must keep this order: the hand is placed by the width of the melds, and
    // the winning tile by the width of the hand.
    SetWeaveCard(row.WeaveItemArray);
    ShowHand(row);
    SetHuEyeCard(row.dwHuKind, row.cbHuCard);
    if (m_style.rowsListTerms) {
        ShowFans(row);
    }
}

void CLittleResultOnePersonLayer::SetWeaveCard(Melds melds) {
    EmptyWeaveCard();
    for (const tagWeaveItem& meld : melds) {
        m_pWeaveCard->AddWeaveCardItem(m_logic.GetWeaveCard(meld.kind, meld.centre), meld.isPublic);
    }
}

void CLittleResultOnePersonLayer::ShowHand(const tagOneResultData& row) {
    TileList tiles = row.cbCardData;
    // A winner's tiles include the winning one, which SetHuEyeCard draws apart; it is taken out
    // here so that it does not appear twice.
    if (row.HasWon() && row.cbHuCard != kNoTile) {
        TileCounts hand = m_logic.SwitchToCardIndex(tiles);
        m_logic.RemoveCard(hand, row.cbHuCard);
        tiles = m_logic.SwitchToCardData(hand);
    }
    if (tiles.empty()) {
        m_pTableCard->EmptyCardData();
    } else {
        m_pTableCard->SetCardData(tiles, false);
    }
    PlaceAfter(*m_pTableCard, *m_pWeaveCard, kGapBeforeHand);
}

void CLittleResultOnePersonLayer::SetHuEyeCard(u32 huKind, Tile tile) {
    const bool won = huKind != 0 && tile != kNoTile;
    m_pHuCardSprite->setVisible(won);
    // The mark needs a style that asks for it as well as a win, while the tile itself is shown for
    // a win in either style.
    m_pImgHu->setVisible(won && m_style.marksWinners);
    if (won) {
        m_pHuCardSprite->setPicture(TileFrame::Lying(enDirection::Bottom, tile));
        PlaceAfter(*m_pHuCardSprite, *m_pTableCard, kGapBeforeWinningTile);
    }
}

void CLittleResultOnePersonLayer::ShowFans(const tagOneResultData& row) {
    m_pTextType->setText(TermsOf(row, m_style));
    m_pTextType->setScale(kTermsWidth / std::max(m_pTextType->size().width, kTermsWidth));

    // A negative fan count hides the number and its title even for a winner, whereas 0 is shown.
    const bool hasFans = row.HasWon() && row.nFanCount >= 0;
    m_pTextBeiShuNum->setText(hasFans ? fmt::format("{}番", row.nFanCount) : "");
    m_pTextBeiShuTitle->setVisible(hasFans);

    m_pHuMark->setVisible(row.HasWon());
    if (row.HasWon()) {
        // Orders count from 0 and pictures from 1: the hand's first win on a discard uses
        // "chihu1.png", a self-drawn third win "zimo3.png".
        m_pHuMark->setPicture(
            fmt::format("{}{}.png", row.IsSelfDrawn() ? "zimo" : "chihu", row.nHuOrder + 1));
    }
}

void CLittleResultOnePersonLayer::EmptyWeaveCard() {
    m_pWeaveCard->EmptyCardItem();
}

CLittleResultLayer::CLittleResultLayer(const ResultStyle& style, const CGameLogic& logic)
    : ResultLayer(style, LOCAL_KEY_LITTLE_RESULT), m_logic(logic) {}

bool CLittleResultLayer::init() {
    if (!Load("GameZIRE/layout/LittleResultLayer.csb", "Btn_LittleResult_Share") ||
        !bind(m_pBtnStart, "Btn_LittleResult_Start") || !bind(m_pBtnLook, "Btn_LittleResult_Look") ||
        !bind(m_pWinTitle, "Z_you_win_2") || !bind(m_pLoseTitle, "Z_nishul_1")) {
        return false;
    }
    m_pBtnStart->onClick([this] { OnEventClickedStart(); });
    m_pBtnLook->onClick([this] { OnEventClickedClose(); });
    return AddRows(m_pOnePerson, m_style.handRowGaps, m_style, m_logic);
}

void CLittleResultLayer::SetScoreInfo(const tagGameScoreInfo& info) {
    ShowHeading(info);
    m_pBtnStart->setVisible(!info.cbLastHand);
    m_pBtnLook->setVisible(info.cbLastHand);
    for (u16 chair = 0; chair < m_pOnePerson.size(); ++chair) {
        const tagSeatScore& seat = info.seats[chair];
        // The braces fill tagOneResultData by position, with the seat as its base, so the values
        // must follow the order in which its members are declared.
        m_pOnePerson[chair]->SetResultData(
            {seat, chair, chair == info.wBankerUser, WinsOnDiscardsOf(chair, info), info.cbHighlight});
        if (chair == info.wMeChairID) {
            // A score of 0 counts as a win for the title.
            m_pWinTitle->setVisible(seat.llGameScore >= 0);
            m_pLoseTitle->setVisible(seat.llGameScore < 0);
        }
    }
}

void CLittleResultLayer::EmptyData() {
    for (CLittleResultOnePersonLayer* const row : m_pOnePerson) {
        row->EmptyWeaveCard();
    }
}

void CLittleResultLayer::OnEventClickedStart() {
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, LOCAL_CMD_RESULT_START);
}

void CLittleResultLayer::OnEventClickedClose() {
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, LOCAL_CMD_RESULT_CLOSE);
}

} // namespace Mahjong
