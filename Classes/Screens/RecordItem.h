#pragma once

#include "Classes/Screens/ListRows.h"
#include "Classes/WebService/ScoreEntries.h"

/// A room in the records dialog.
class RecordItem : public ScoreRow {
public:
    explicit RecordItem(GameRecord room);

    bool init() override;

    /// With no more players than a table has seats.
    const GameRecord& GetRoom() const { return m_room; }

    /// Where the signed-in player sat; chair 0 when no name is theirs.
    u16 GetOwnChair() const;

private:
    GameRecord m_room;
};

/// A hand of a room, or the vote that dissolved it.
class RecordDetailItem : public ScoreRow {
public:
    using PlaybackHandler = std::function<void(const std::string& recordNumber)>;

    /// `onPlayback` hears the button, if the signed-in player took part in the hand.
    RecordDetailItem(RecordDetails hand, PlaybackHandler onPlayback);

    bool init() override;

private:
    void ShowVote() const;
    bool ShowHand();

    RecordDetails m_hand;
    PlaybackHandler m_onPlayback;
};
