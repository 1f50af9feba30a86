/*
 * Turns JSON entries into typed records through `Read` overloads chosen by the target's type. Each
 * returns whether the value was there and fitted, and the `&&` chains stop at the first failure,
 * so a `Parse` gives a whole record or none. Player lists are laxer: a faulty player is dropped,
 * and its room or hand is kept.
 */
#include "Classes/WebService/ScoreEntries.h"

namespace {

// Without a value the target becomes zero, false or empty, so it does not keep what it held
// before.
template <typename Value>
bool Take(std::optional<Value> value, Value& target) {
    target = value.value_or(Value());
    return value.has_value();
}

bool Read(const QDJson& json, i32& number) {
    return Take(json.asInt<i32>(), number);
}

bool Read(const QDJson& json, bool& flag) {
    return Take(json.asBool(), flag);
}

bool Read(const QDJson& json, std::string& text) {
    return Take(json.asString(), text);
}

bool Read(const QDJson& json, GameRecord::Player& player) {
    return Read(json["Name"], player.Name) && Read(json["Score"], player.Score) &&
           Read(json["ChairID"], player.ChairID);
}

bool Read(const QDJson& json, RecordDetails::Player& player) {
    return Read(json["NickName"], player.NickName) && Read(json["Score"], player.Score) &&
           Read(json["SoleID"], player.SoleID) && Read(json["GameID"], player.GameID) &&
           Read(json["AgreeDismiss"], player.AgreeDismiss);
}

// `elements()` is empty both for an empty list and for a missing one, so `isArray` tells them
// apart: [] succeeds with no players, a missing member fails. One good and one damaged player give
// a list of one and still succeed.
template <typename Player>
bool Read(const QDJson& json, std::vector<Player>& players) {
    for (const QDJson& element : json.elements()) {
        if (Player player; Read(element, player)) {
            players.push_back(std::move(player));
        }
    }
    return json.isArray();
}

} // namespace

std::optional<GameRecord> GameRecord::Parse(const QDJson& entry) {
    GameRecord room;
    const bool complete = Read(entry["RoomID"], room.RoomID) && Read(entry["PlayedTime"], room.PlayedTime) &&
                          Read(entry["Score"], room.Score) && Read(entry["RoomSoleID"], room.RoomSoleID) &&
                          Read(entry["ScoreInfo"], room.players);
    return complete ? std::optional(std::move(room)) : std::nullopt;
}

std::optional<RecordDetails> RecordDetails::Parse(const QDJson& entry) {
    RecordDetails hand;
    const bool complete =
        Read(entry["RoomID"], hand.RoomID) && Read(entry["Inning"], hand.Inning) &&
        Read(entry["PlayedTime"], hand.PlayedTime) && Read(entry["RecordNumber"], hand.RecordNumber) &&
        Read(entry["AgreeDismiss"], hand.AgreeDismiss) && Read(entry["ScoreInfo"], hand.players);
    return complete ? std::optional(std::move(hand)) : std::nullopt;
}

// The rank is the caller's and is not looked for in the entry.
std::optional<tagRankInfo> tagRankInfo::Parse(const QDJson& entry, i32 rank) {
    tagRankInfo info;
    info.rank = rank;
    const bool complete = Read(entry["UserID"], info.userId) && Read(entry["Score"], info.score) &&
                          Read(entry["NickName"], info.nickname) && Read(entry["IconUrl"], info.iconUrl);
    return complete ? std::optional(std::move(info)) : std::nullopt;
}
