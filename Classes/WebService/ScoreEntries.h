#pragma once

#include "QDCore/QDJson.h"

// The entries of the web service's lists. `Parse` gives nothing when a member is missing or of the wrong
// type; a player of whom that is true is only left out.

/// A room that the player has played in.
struct GameRecord {
    struct Player {
        std::string Name;
        i32 Score = 0;
        i32 ChairID = 0;
    };

    static std::optional<GameRecord> Parse(const QDJson& entry);

    i32 RoomID = 0;
    i32 Score = 0; ///< The player's own total.
    std::string PlayedTime;
    std::string RoomSoleID; ///< Room numbers are used again; this is not.
    std::vector<Player> players;
};

/// A hand of a room, or the vote that dissolved it.
struct RecordDetails {
    struct Player {
        i32 Score = 0;
        i32 GameID = 0;
        bool AgreeDismiss = false;
        std::string NickName;
        std::string SoleID;
    };

    static std::optional<RecordDetails> Parse(const QDJson& entry);

    i32 RoomID = 0;
    i32 Inning = 0;
    bool AgreeDismiss = false;
    std::string PlayedTime;
    std::string RecordNumber; ///< The key of the hand's recording.
    std::vector<Player> players;
};

struct tagRankInfo {
    static std::optional<tagRankInfo> Parse(const QDJson& entry, i32 rank);

    i32 rank = 0; ///< From 1, across the pages.
    i32 userId = 0;
    i32 score = 0;
    std::string iconUrl;
    std::string nickname;
};
