/*
 * Joins a test room to a real referee and decodes what the referee sends under the limits of the
 * table's game.
 */
#pragma once

#include "servers/mahjong/MahjongReferee.h"
#include "tests/support/servers/TestTable.h"

namespace servers::mahjong {

/// A referee with its room.
struct Table : test::TestTable {
    Table(const Dialect& dialect, u32 rules, u32 seed = 1)
        : TestTable(dialect.kind, rules, seed), game(dialect) {}

    const HandState& state() const { return referee.state(); }

    template <typename Struct>
    Struct read(ByteView bytes, u16 chair = kNoChair) const {
        // A failed decode throws here, which is how the tests notice malformed bytes.
        return protocol::decode<Struct>(bytes, game.limits(chair)).value();
    }

    /// The latest message of that kind to `chair`.
    template <typename Struct>
    Struct last(u16 chair = 0) const {
        const auto found =
            std::find_if(sent[chair].rbegin(), sent[chair].rend(), [&](const GameMessage& message) {
                return message.sub == game.subOf(Struct::kMessage);
            });
        return read<Struct>(found != sent[chair].rend() ? found->data : Bytes{}, chair);
    }

    // Only a reference, so the dialect must outlive the table. It is bound before the referee
    // below is built from this table.
    const Dialect& game;
    MahjongReferee referee{*this};
};

} // namespace servers::mahjong
