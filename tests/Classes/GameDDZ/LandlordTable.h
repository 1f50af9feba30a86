/*
 * Puts the real client at a landlord table whose server never acts by itself, so that a test plays
 * the server. What a test says goes in through post, which receive, restore and deal build on, and
 * reaches the client before the call returns. What the client sends ends up in the referee, which
 * writes it to a list that sent() hands over and empties. The remaining helpers read the screen.
 */
#pragma once

#include "Classes/GameDDZ/DDZGame.h"
#include "core/message/QDMessageMGT.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "rules/GameDDZ/DDZGameLogic.h"
#include "tests/support/LandlordCards.h"
#include "tests/support/client/ClientTest.h"
#include "tests/support/servers/Peer.h"

#include <gmock/gmock.h>

namespace DDZ {

/// A referee that only listens, so that a test can say what the server says.
class SilentReferee : public servers::Referee {
public:
    SilentReferee(servers::TableHost& host, std::vector<Bytes>& heard) : m_host(host), m_heard(heard) {}

    protocol::TableCommands commands() const override { return kTableCommands; }
    void deal() override {}
    servers::GameMessage roomEnd(bool) const override { return {}; }
    Snapshot snapshot(u16) const override { return {0, protocol::encode(CMD_S_StatusFree{m_host.room()})}; }

    // The sub command is put in front of the data as one byte, so a test can compare a whole
    // message with one hex string. Only its low 8 bits are kept.
    Verdict onMessage(u16, u16 sub, ByteView data) override {
        m_heard.emplace_back(data.begin(), data.end());
        m_heard.back().insert(m_heard.back().begin(), static_cast<u8>(sub));
        return Verdict::Accepted;
    }

private:
    servers::TableHost& m_host;
    std::vector<Bytes>& m_heard;
};

/// The real client on chair 1 of a room that calls scores. Chair 2 is on the right, and the owner on the
/// left.
class LandlordTable : public test::ClientTest {
protected:
    static constexpr u16 kLeft = 0;
    static constexpr u16 kMe = 1;
    static constexpr u16 kRight = 2;
    // Seventeen cards, a full hand before the three back cards are added.
    static constexpr auto kDealt = "3334445567889TTJK";

    void SetUp() override {
        // The factory has to be set before the room is created, or the room would get its usual
        // referee.
        servers->roomOptions().makeReferee = [this](servers::TableHost& host) {
            return std::make_unique<SilentReferee>(host, m_heard);
        };
        ASSERT_NO_FATAL_FAILURE(enterLobby());
        const u32 number =
            m_owner.createRoom(protocol::kKindLandlord, 4, RULE_DDZ_CALL_SCORE | RULE_DDZ_BOMB_CAP_3);
        typeRoomNumber(number);
        ASSERT_NO_FATAL_FAILURE(awaitTable());
        // Chairs go by the order of arrival: the owner made the room, the client has sat down by
        // now, and this player gets chair 2.
        m_third.join(number);
        step();
        // Set last, so that sounds begins without what was heard on the way to the table.
        engine::audio().setListener([this](std::string_view file) { sounds.emplace_back(file); });
    }

    void post(TCP_Command command, ByteView body) {
        QDMessageMGT::GetInstance()->postNetWorkMessage(command, body);
        step(0);
    }

    void receive(const auto& message) {
        post({protocol::kMainGame, message.kSub}, protocol::encode(message, kLimits));
    }

    void restore(const auto& snapshot) {
        // The status goes first, as it names the kind of snapshot that the scene after it holds.
        post({protocol::kMainFrame, protocol::kSubGameStatus},
             protocol::encode(protocol::GameStatus{snapshot.kStatus}));
        post({protocol::kMainFrame, protocol::kSubGameScene}, protocol::encode(snapshot, kLimits));
    }

    void deal(u16 firstChooser) {
        receive(
            CMD_S_GameStart{firstChooser, test::cards(kDealt), test::cards("2bB"), 1, 1, 1, 4, firstChooser});
    }

    /// The left seat is the landlord and has played `table`; everybody else holds 17 cards.
    static CMD_S_StatusPlay playing(u16 currentChair, std::string_view hand, std::string_view table = "") {
        return {
            .landlord = kLeft,
            .currentChair = currentChair,
            .multiple = 1,
            .tableChair = kLeft,
            .tableCards = test::cards(table),
            .hands = {CardList::faceDown(17), test::cards(hand), CardList::faceDown(17)},
            .backCards = test::cards("2bB"),
            .baseScore = 2,
            .room = {.number = 123456, .handsThisRound = 1, .totalHands = 4, .rules = RULE_DDZ_BOMB_CAP_3}};
    }

    /// What the client has sent to the referee since the last call; each starts with its sub command.
    std::vector<Bytes> sent() {
        // Two frames are run first, so that a message from a tap just made can get through to the
        // referee.
        step(0);
        step(0);
        return std::exchange(m_heard, {});
    }

    // Null both for a row that is not shown and for a node of another type.
    CCardControl* row(std::string_view name) const { return dynamic_cast<CCardControl*>(shown(name)); }
    std::string valuesOn(std::string_view name) const {
        // A missing row reads "hidden", which keeps it apart from a row without cards, which reads
        // as an empty string.
        return row(name) ? test::values(CardList(row(name)->GetCardData())) : "hidden";
    }
    // Hand1 must be on the screen, as the pointer is not checked here.
    std::string raised() const { return test::values(CardList(row("Hand1")->GetShootCard())); }
    bool isEnabled(std::string_view name) const {
        return dynamic_cast<engine::Button&>(*shown(name)).isEnabled();
    }
    CDDZGame& table() const { return *shown<CDDZGame>(); }

    std::vector<std::string> sounds;

private:
    std::vector<Bytes> m_heard;
    test::Peer m_owner{*servers, u"东风破"};
    test::Peer m_third{*servers, u"牌桌上的一个名字特别特别长的玩家"};
};

} // namespace DDZ
