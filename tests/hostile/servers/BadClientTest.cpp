#include "tests/servers/CoinToss.h"
#include "tests/support/Seeds.h"
#include "tests/support/hostile/HostileTest.h"

namespace test {
namespace {

using namespace protocol;

constexpr u32 kBystanderRules = 0xC011'0000;
constexpr int kMessagesPerTable = 1500;
constexpr int kMessagesPerDoor = 300;

/// Sends damaged copies of what the real client said, while a bystander is in the middle of a hand.
class BadClient : public HostileGameTest {
protected:
    void abuseTables() {
        const Traffic talk = select(wire.toServers, [this](const Packet& packet) {
            // The network checks would crowd out the moves.
            return isTableTalk(packet) && (packet.command.wSubCmdID != kSubNetCheck || vandal.oneIn(100));
        });
        Peer peer(*servers, u"");
        for (const long goal = damaged + kMessagesPerTable; damaged < goal;) {
            // The same deal under the same rules: up to the first damage that counts, every move is legal.
            servers->dealer() = ::servers::Dealer(1);
            peer.createRoom(GetParam(), creation().innings,
                            vandal.oneIn(2) ? creation().rules : vandal.below(0x10000));
            vandal.begin(talk);
            for (; servers->placeOf(peer.user().userId) && damaged < goal; peer.link().inbox.clear()) {
                const Vandal::Copy copy = vandal.next();
                peer.link().sendBytes(copy.packet.command, copy.packet.data);
                servers->step(vandal.oneOf(std::array{0.0, 1.0, 3.0}));
                damaged += copy.isDamaged;
                if (!peer.link().sync()) {
                    peer.connect();
                }
            }
        }
    }

    /// What comes before the table, on all three ports. Some of it goes outside any frame.
    void abuseDoors() {
        const Traffic talk = select(wire.toServers, std::not_fn(isTableTalk));
        std::map<u16, Link> links;
        vandal.begin(talk);
        for (const long goal = damaged + kMessagesPerDoor; damaged < goal;) {
            const auto [packet, isDamaged] = vandal.next();
            Link& link = links.try_emplace(packet.port, *servers, packet.port).first->second;
            link.sendBytes(packet.command, packet.data);
            damaged += isDamaged;
            const bool babbles = vandal.oneIn(20);
            if (babbles) {
                link.sendRaw(packet.data);
            }
            if (babbles || !link.sync()) {
                links.erase(packet.port);
            }
        }
    }

private:
    CreateGameRoom creation() const {
        const TCP_Command command{kMainUser, kSubCreateGameRoom};
        return decode<CreateGameRoom>(std::ranges::find(wire.toServers, command, &Packet::command)->data)
            .value();
    }
};

TEST_P(BadClient, LeavesTheOtherTablesPlaying) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    ASSERT_NO_FATAL_FAILURE(playWholeRoom(GetParam()));
    ASSERT_NO_FATAL_FAILURE(talkAndDissolve(GetParam()));
    beginAttack();
    servers->roomOptions().fillAfter = 0;
    servers->roomOptions().makeReferee = [](::servers::TableHost& host) {
        return host.room().rules == kBystanderRules ? std::make_unique<CoinToss>(host)
                                                    : ::servers::makeReferee(host);
    };

    for (const u32 seed : seeds(2)) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        vandal.seed(seed);
        // A guest, whose password the recorded logons do not hold.
        Peer bystander(*servers, u"");
        bystander.createRoom(kKindDDH, 4, kBystanderRules);
        bystander.ready();
        bystander.link().awaitBytes(CoinToss::kDeal, "the deal");

        abuseTables();
        abuseDoors();

        bystander.play(CoinToss::kClaim);
        ASSERT_TRUE(bystander.link().has(CoinToss::kHandEnd));
    }
}

INSTANTIATE_TEST_SUITE_P(Games, BadClient, testing::ValuesIn(kGameKinds), HostileGameTest::nameOf);

} // namespace
} // namespace test
