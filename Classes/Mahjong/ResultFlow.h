#pragma once

#include "Classes/Mahjong/HandState.h"
#include "Classes/Mahjong/Results/BigResultLayer.h"
#include "Classes/Mahjong/Results/LittleResultLayer.h"
#include "Classes/PlatForm/GameFrameEngine.h"

namespace Mahjong {

/// Fills a table's two results and decides when each is shown. The room's result waits for the hand's, unless
/// the server wants it at once.
class ResultFlow {
public:
    ResultFlow(const Variant& variant, CGameFrameEngine& frame) : m_variant(variant), m_frame(frame) {}

    /// Adds both dialogs to the table, hidden; false when one cannot be made.
    [[nodiscard]] bool Build();

    /// The result follows once the player has had a look at the open tiles.
    void OnHandEnd(const CMD_S_GameEnd& end, const HandState& state, const protocol::RoomInfo& room);
    void OnRoomEnd(const CMD_S_GameBigEnd& end, const protocol::RoomInfo& room);

    /// Takes the hand's result away, or calls it off, and lets the room's follow if that has come.
    void CloseHandResult();

    bool HasRoomEnded() const { return m_bRoomEndArrived; }
    /// Forgets and hides both.
    void Reset();

private:
    tagResultHeading HeadingOf(const protocol::RoomInfo& room) const;

    const Variant& m_variant;
    CGameFrameEngine& m_frame;
    CLittleResultLayer* m_pLittleResult = nullptr;
    CBigResultLayer* m_pBigResult = nullptr;
    engine::Timer m_delay;
    bool m_bRoomEndArrived = false;
};

} // namespace Mahjong
