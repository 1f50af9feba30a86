/*
 * Seats a player alone at a mahjong table and lets a test play the part of the server. A room is
 * created through the lobby with a referee that merely records the player's moves. The test then
 * encodes messages and snapshots in the game's own dialect and hands them straight to the scene.
 * Because sit sets the game, the scene and the room, it has to run before the other helpers.
 */
#pragma once

#include "Classes/GameDD/GameScene.h"
#include "Classes/GameXZ/GameScene.h"
#include "Classes/GameXZTPSR/GameScene.h"
#include "Classes/GameXZTPTR/GameScene.h"
#include "engine/audio/Audio.h"
#include "tests/support/Tiles.h"
#include "tests/support/client/ClientTest.h"

#include <gmock/gmock.h>

namespace test {

using namespace Mahjong;

// Fourteen tiles; deal shortens the list to what chair 0 gets under the given banker.
constexpr auto kHand = "111w 555t 1234567b 9b";

/// Writes down the player's moves, and sends nothing but a snapshot between hands.
class Recorder : public ::servers::Referee {
public:
    Recorder(::servers::TableHost& host, std::vector<Bytes>& moves)
        : m_real(::servers::makeReferee(host)), m_moves(moves) {}

    protocol::TableCommands commands() const override { return m_real->commands(); }
    // Empty, so that no hand starts by itself and the test can send its own.
    void deal() override {}
    Verdict onMessage(u16, u16 sub, ByteView data) override {
        // A record is the message number in one byte, followed by the data: number 3 with the byte
        // 0x11 is kept as 03 11. Each move is accepted, whatever it holds.
        Bytes& move = m_moves.emplace_back(data.begin(), data.end());
        move.insert(move.begin(), static_cast<u8>(sub));
        return Verdict::Accepted;
    }
    Snapshot snapshot(u16 chair) const override { return m_real->snapshot(chair); }
    ::servers::GameMessage roomEnd(bool showNow) const override { return m_real->roomEnd(showNow); }

private:
    std::unique_ptr<Referee> m_real;
    // Belongs to the fixture, so a test can read the moves without reaching the referee inside the
    // server.
    std::vector<Bytes>& m_moves;
};

/// The player sits alone on chair 0, and the test says what the server would.
class MahjongTable : public ClientTest {
protected:
    /// `choose` runs while the create dialog is open; `rules` are those of the test's snapshots.
    void sit(const Dialect& dialect, u32 rules = 0, const std::function<void()>& choose = {}) {
        game = &dialect;
        // Has to be set before the room is created, since that is when the referee is made.
        servers->roomOptions().makeReferee = [this](::servers::TableHost& host) {
            return std::make_unique<Recorder>(host, moves);
        };
        enterLobby();
        createRoom(dialect.kind, choose);
        scene = shown<Mahjong::GameScene>();
        roomInfo.rules = rules;
        ASSERT_TRUE(restore(Phase::Free, CMD_S_StatusFree{.room = roomInfo, .vote = {}}));
        // Comes last, so the sounds of the lobby and of sitting down are not written down.
        engine::audio().setListener([this](std::string_view file) { sounds.emplace_back(file); });
    }

    template <typename Struct>
    bool offer(const Struct& message) {
        // The message's number depends on the game, as does the encoding through its limits. The
        // game must know the message, because the looked-up number is dereferenced. The result is
        // the scene's own answer.
        return scene->OnEventGameMessage(*game->subOf(Struct::kMessage),
                                         protocol::encode(message, game->limits()));
    }

    void tell(const auto& message) { EXPECT_TRUE(offer(message)); }

    // The scene must both return false and raise the assertion, which is expected just for the
    // length of this call.
    void expectRefused(const auto& message) {
        const auto assertion = expectAssertion();
        EXPECT_FALSE(offer(message));
    }

    bool restore(Phase phase, const auto& snapshot) {
        return scene->OnEventSceneMessage(*game->statusOf(phase), false,
                                          protocol::encode(snapshot, game->limits()));
    }

    void deal(u16 banker, std::string_view hand = kHand) {
        TileList own(tiles(hand));
        // Chair 0's share depends on who banks, so one text can serve for either case.
        own.resize(dealtSizes(banker)[0]);
        tell(CMD_S_GameStart{banker, banker, {}, own, 1, 4});
        advance(0.6);
    }

    /// In play; nobody holds the missing suit, wan, unless `hand` does.
    CMD_S_StatusPlay playing(std::string_view hand, u16 current) const {
        CMD_S_StatusPlay play;
        play.current = current;
        play.wall = 20;
        play.tiles = TileList(tiles(hand));
        // The own size follows the text: "555t 123456789b 1t" gives 3 + 9 + 1 = 13. The others are
        // taken to hold 13 each.
        play.handSizes = {static_cast<u8>(play.tiles.size()), 13, 13, 13};
        play.room = roomInfo;
        return play;
    }

    void press(std::string_view button) {
        tap(button);
        advance(0.1);
    }

    HandCardControl& hand() const { return scene->View().OwnHand(); }
    std::ptrdiff_t alarms() const { return std::ranges::count(sounds, "sound/timeup_alarm.mp3"); }

    const Dialect* game = nullptr;
    Mahjong::GameScene* scene = nullptr;
    // Goes into each snapshot, so a test may change the rules here and restore the table to see
    // the effect.
    protocol::RoomInfo roomInfo{.number = 123456, .handsThisRound = 1, .totalHands = 4};
    std::vector<Bytes> moves;
    std::vector<std::string> sounds;
};

} // namespace test
