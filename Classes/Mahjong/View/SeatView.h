#pragma once

#include "Classes/Mahjong/Tiles/HandCardControl.h"
#include "Classes/Mahjong/Tiles/TableCardControl.h"
#include "Classes/Mahjong/Tiles/UserCardControl.h"
#include "Classes/Mahjong/Tiles/WeaveCardControl.h"
#include "Classes/Mahjong/View/UserInfoLayer.h"

namespace Mahjong {

/// Everything that the table shows of one seat. The nodes belong to the table's layout.
class SeatView {
public:
    SeatView(const Variant& variant, enDirection side) : m_variant(variant), m_side(side) {}

    /// Adds the seat's widgets to `table`; false when one is missing. `ownHand` stands at the bottom.
    [[nodiscard]] bool Build(engine::Node& table, HandCardControl& ownHand);

    /// Takes every tile, icon and mark of a hand away.
    void Clear();

    CUserInfoLayer& Panel() const { return *m_pUserInfo; }
    /// The hand's pictures: the own hand, or the backs of another seat's.
    CardRow& StandingHand() const { return *m_standing; }
    TableCardControl& OpenHand() const { return *m_pTableCard; }
    WeaveCardControl& MeldRow() const { return *m_pWeaveCard; }
    DiscardCardControl& River() const { return *m_pDiscardCard; }

    // The panel stands nearer the middle while the table waits.
    void SetUserInfoLayerPos();
    void SetUserInfoLayerPostion();
    void SetMoveInfoPos(Seconds duration);

    // The marks of a seat that has put down its swap tiles, has chosen its missing suit, is ready.
    void SetDispathCardUser(bool shown) { m_pSwapMark->setVisible(shown); }
    void SetSelectUser(bool shown) { m_pSuitMark->setVisible(shown); }
    void SetImgOkUser(bool shown) { m_pReadyMark->setVisible(shown); }

    // These leave the seat to be laid out by `RectifyCardControl`.
    void ShowBacks(std::size_t count, bool lastApart);
    void ShowWonBacks(std::size_t count, Tile winningTile) { m_pUserCard->SetChiHuView(count, winningTile); }
    /// In place of the standing hand.
    void LayOpen(Tiles tiles, bool lastApart);
    /// Within a hand melds only change or grow in number.
    void ShowMelds(Melds melds);

    /// Centres the melds and the hand together on the seat's side.
    void RectifyCardControl();

    /// The enlarged discard; kNoTile hides it.
    void SetOutCardInfo(Tile tile);
    /// Moves the enlarged discard into the river, a moment from now, and marks it there.
    void LandDiscard(Tile tile);

    void ShowMissingSuit(Suit suit);
    /// The icon flies there from the seat's mark.
    void PlayDingQueAnimate(Suit suit);

    /// `order` counts the hand's wins from 1.
    void SetChiHuIcon(std::size_t order, bool selfDrawn);

    void PlayPengPaiAnimate() { PlayAnimate("Btn_peng.png", "GaFengAnimate"); }
    void PlayHuPaiAnimate() { PlayAnimate("Btn_hu.png", "HuAnimate"); }
    void PlayZiMoAnimate() { PlayHuPaiAnimate(); }
    /// An open kong, and a concealed one.
    void PlayGaFengAnimate() { PlayAnimate("Btn_gang.png", "GaFengAnimate"); }
    void PlayXiYuAnimate() { PlayGaFengAnimate(); }
    /// The seat whose discard was won is not singled out.
    void PlayDianPaoAnimate() {}

private:
    void BuildRows(HandCardControl& ownHand);
    engine::Sprite* AddSprite(std::string_view kind, engine::Vec2 position, int zOrder);
    void PlayAnimate(std::string_view frame, std::string name);

    const Variant& m_variant;
    enDirection m_side;
    engine::Node* m_table = nullptr;
    CUserInfoLayer* m_pUserInfo = nullptr;
    UserCardControl* m_pUserCard = nullptr;
    CardRow* m_standing = nullptr;
    WeaveCardControl* m_pWeaveCard = nullptr;
    DiscardCardControl* m_pDiscardCard = nullptr;
    TableCardControl* m_pTableCard = nullptr;
    engine::Sprite* m_pOutCard = nullptr;
    engine::Sprite* m_pWinIcon = nullptr;
    engine::Sprite* m_suitIcon = nullptr;
    engine::Node* m_pSwapMark = nullptr;
    engine::Node* m_pSuitMark = nullptr;
    engine::Node* m_pReadyMark = nullptr;
};

} // namespace Mahjong
