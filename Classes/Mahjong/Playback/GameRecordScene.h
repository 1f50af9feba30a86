#pragma once

#include "Classes/Mahjong/View/TableView.h"
#include "Classes/Table/PlaybackLayer.h"
#include "protocol/mahjong/Records.h"

namespace Mahjong {

/// How one game's playback differs from another's. Each game has its `kReplay` in its GameRecordScene.h.
struct ReplayStyle {
    Variant table;
    /// Whether melds and wins are called out, and a win leaves its icon.
    bool announcesActions = true;
    bool logsMissingSuit = false;
};

inline constexpr PerSide<engine::Vec2> g_vecRecordSelectCard{{280, 680}, {1240, 450}, {100, 168}, {100, 450}};
inline constexpr PerSide<engine::Vec2> g_vecRecordChiHuIcon{{340, 600}, {1205, 505}, {640, 170}, {88, 505}};

/// A game's live table, arranged for hands that all lie open.
constexpr Variant ForPlayback(Variant table, RowSpacing rows) {
    table.rows = rows;
    table.suitIcons = g_vecRecordSelectCard;
    table.winIcons = g_vecRecordChiHuIcon;
    table.holdsEffectSheets = false;
    return table;
}

/// Replays a recorded hand with every tile face up, in the woman's voice. An item that is malformed, or that
/// cannot have happened in the hand so far, writes the assertion line and changes nothing.
class GameRecordScene : public Table::PlaybackLayer {
public:
    /// It keeps a reference to `style`.
    explicit GameRecordScene(const ReplayStyle& style);

    bool init() override;

    u16 SwitchViewChairID(u16 chair) const;

    TableView& View() const { return *m_view; }

private:
    void LowerOwnFace();

    void DoParser(const protocol::tagRecordItem& item) override;
    /// The last discard goes into its river a moment later, as the next draw would have taken it there.
    void OnRecordEnd() override;
    void LandDiscard();

    /// Decodes and shows an item, and then logs `name`, if there is one.
    template <typename Content>
    void Replay(const protocol::tagRecordItem& item, std::string_view name = {});

    void ShowPlayers(ByteView item);

    // False for what the hand so far does not allow.
    bool Show(const protocol::tagInitGame& room);
    bool Show(const RecordedDeal& deal);
    bool Show(const RecordedSwap& swap);
    bool Show(const RecordedSwapResult& swap);
    bool Show(const RecordedMissingSuit& choice);
    bool Show(const RecordedDraw& draw);
    bool Show(const CMD_S_OutCard& out);
    bool Show(const RecordedOffer& offer);
    bool Show(const CMD_S_OperateResult& action);
    bool Show(const CMD_S_BackGangWeave& robbed);
    bool ShowMeld(const CMD_S_OperateResult& meld);
    bool ShowWin(const CMD_S_UserChiHu& win);

    /// Draws a chair's melds and hand afresh, with `apart` pushed out at the hand's end.
    void ShowTiles(u16 chair, Tile apart = kNoTile);
    void HideSuitMarks();
    void Announce(u8 action) const;

    const ReplayStyle& m_replay;
    HandState m_hand;
    TableView* m_view = nullptr;
};

} // namespace Mahjong
