/*
 * Adapts the shared hand flow to DDH: it narrows the kongs on offer, chooses what a voice calls
 * and animates the wins. The scene hands this flow to its base through CreateHandFlow.
 */
#include "Classes/GameDD/GameScene.h"

namespace DDH {
namespace {

class Flow final : public HandFlow {
public:
    using HandFlow::HandFlow;

private:
    /// A peng grows into a kong only with the tile just drawn.
    tagGangCardResult AllowedKongs(tagGangCardResult kongs, Tile drawn) const override {
        // With two pengs on the table and the tile of one of them drawn, only that one stays on
        // offer; kongs without a peng are not touched.
        for (const tagWeaveItem& meld : State().seats[Me()].m_WeaveItemArray) {
            if (meld.kind == ACTION_PENG && meld.centre != drawn) {
                kongs.remove(meld.centre);
            }
        }
        return kongs;
    }

    /// A man calls a win before a peng or a kong.
    void Call(u8 gender, u8 action) const override {
        // If a win and a peng are both possible, clearing the peng and kong bits leaves the win to
        // be called. Gender 0 passes the action on unchanged.
        const bool winFirst = gender != 0 && (action & ACTION_CHI_HU);
        HandFlow::Call(gender, winFirst ? static_cast<u8>(action & ~(ACTION_PENG | ACTION_GANG)) : action);
    }

    void AnnounceWins(const WinList& wins) override {
        for (const CMD_S_UserChiHu& win : wins) {
            // Entries whose winner has no seat are skipped.
            if (!IsSeated(win.winner)) {
                continue;
            }
            if (win.kind == ACTION_ZI_MO) {
                SeatOf(win.winner).PlayZiMoAnimate();
            } else if (win.kind & ACTION_CHI_HU) {
                SeatOf(win.provider).PlayDianPaoAnimate();
                SeatOf(win.winner).PlayHuPaiAnimate();
                CallFor(win.winner, static_cast<u8>(win.kind));
            }
        }
    }
};

} // namespace

std::unique_ptr<HandFlow> GameScene::CreateHandFlow(const HandFlow::Parts& parts) const {
    return std::make_unique<Flow>(parts);
}

} // namespace DDH
