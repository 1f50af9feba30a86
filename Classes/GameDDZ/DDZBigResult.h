#pragma once

#include "Classes/GameDDZ/ResultLayer.h"
#include "engine/scene/Sprite.h"

namespace DDZ {

using tagDDZBigRes = CMD_S_GameBigEnd;

/// The result of the whole room, with a card for each chair.
class CDDZBigResult : public ResultLayer {
public:
    CDDZBigResult();

    bool init() override;

    /// `avatarImage` is a file; without one the card keeps the face that it has.
    void SetUserInfo(u16 chair, const std::string& avatarImage, std::string_view name, u32 gameId,
                     bool isOwner, u32 address);
    void SetUserResultData(u16 chair, i32 bestScore, u8 bombs, u8 wins, u8 losses, i32 total);
    void SetRoomframe(u16 played, u16 total, u16 winner, u32 rules);

    /// Writes a number on a chair's winner mark.
    void SetMaxWin(u16 chair, int value);
    void SetBigResultData(const tagDDZBigRes&) {}

private:
    struct Row {
        engine::Sprite* face = nullptr;
        engine::Node* ownerMark = nullptr;
        engine::Node* winnerMark = nullptr;
        engine::Label* winnerText = nullptr;
        engine::Label* name = nullptr;
        engine::Label* gameId = nullptr;
        engine::Label* address = nullptr;
        engine::Label* bestScore = nullptr;
        engine::Label* bombs = nullptr;
        engine::Label* wins = nullptr;
        engine::Label* losses = nullptr;
        engine::Label* total = nullptr;
    };

    bool BindRow(u16 chair);
    void OnEventClickedClose();
    void OnEventClickedShare();

    PerChair<Row> m_rows;
};

} // namespace DDZ
