#pragma once

#include "Classes/Mahjong/HandFlow.h"
#include "Classes/Mahjong/ResultFlow.h"
#include "Classes/Table/TableScene.h"

namespace Mahjong {

/// A live mahjong table. It puts the view, the hand flow and the results together and routes the frame's
/// events to them; the seats' users and the way from one hand to the next are its own.
class GameScene : public Table::TableScene {
public:
    /// False when a layout or one of its widgets is missing.
    bool init() override;

    TableView& View() const { return *m_view; }

    engine::Vec2 GetSeatOrigin(u16 view) const override;

    /// Until the first snapshot has come every message is accepted and ignored.
    bool OnEventGameMessage(u16 sub, ByteView body) override;
    bool OnEventSceneMessage(u8 gameStatus, bool lookOn, ByteView body) override;
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

    // Bound to nothing: talk is the button's touch, and the last tile and the wins are the server's affair.
    void OnEventClickedChat() {}
    void HaiDiCallback() {}
    void OnTimerEstimateChiHuAction() {}

protected:
    GameScene(const Variant& variant, const Table::Options& options);

    virtual engine::Ref<CControlLayer> CreateControlLayer() const;
    virtual std::unique_ptr<HandFlow> CreateHandFlow(const HandFlow::Parts& parts) const;

    bool OnResetGameEngine() override;
    void OnEventUserEnter(IClientTableUserItem* user, bool lookOn) override;
    void OnEventUserLeave(IClientTableUserItem* user, bool lookOn) override;
    void OnEventUserStatus(IClientTableUserItem* user, bool lookOn) override;
    void OnEventUserScore(IClientTableUserItem* user, bool lookOn) override;
    void OnEventCustomScore(IClientTableUserItem* user, int score) override;
    bool OnEventGameClockInfo(u16 chair, u32 secondsLeft, u16 clockId) override;
    bool OnEventGameClockKill(u16 chair, u16 clockId, bool timedOut) override;

    Table::Invitation GetInvitation() const override;
    bool HasRoomEnded() const override { return m_results.HasRoomEnded(); }

    const protocol::RoomInfo& Room() const { return m_flow->Room(); }

private:
    /// The vote that the snapshot ends with; empty when the snapshot is refused.
    std::optional<protocol::CMD_S_StatusDismissGame> Restore(Phase phase, ByteView body);
    void ShowRoomButtons(bool betweenHands);
    void ShowUserStatus(const IClientTableUserItem& user);

    bool OnHandMessage(Message message, ByteView body);
    bool OnSubGameStart(ByteView body);
    bool OnSubGameEnd(ByteView body);
    bool OnSubGameBigEnd(ByteView body);

    void OnResultClosed(bool startsNextHand);
    void OnEventClickedPrepare();
    void ResetGameSence();

    const Variant& m_variant;
    TableView* m_view = nullptr;
    CControlLayer* m_pControlLayer = nullptr;
    engine::Widget* m_pBtnPrepare = nullptr;
    ChoicePanels m_choicePanels;
    std::unique_ptr<HandFlow> m_flow;
    ResultFlow m_results;
    bool m_hasSnapshot = false;
};

} // namespace Mahjong
