/*
 * Sets up seeded rooms for the whole-room tests and sends the client to the background and back.
 * Opening a room replaces the dealer and empties the set of moments before the room is created, so
 * that the seed governs the deal and the numbering starts afresh. The two background trips expect
 * opposite things: one waits for the old table scene to be destroyed, the other for nothing to
 * change.
 */
#include "tests/support/rooms/RoomTest.h"

#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/Screens/RuleItemWidget.h"
#include "engine/scene/Stage.h"

namespace test {

void RoomTest::openRoom(u16 kind, u32 seed, const std::vector<std::string>& ticked,
                        const std::vector<std::string>& cleared) {
    const auto set = [this](const std::vector<std::string>& captions, bool wanted) {
        for (const std::string& caption : captions) {
            const auto* const option = dynamic_cast<RuleItemWidget*>(shown(caption));
            ASSERT_TRUE(option) << caption;
            // Tapping toggles the box, so one that already has the wanted state is left alone.
            if (option->GetCheckBox().isChecked() != wanted) {
                tap(option->GetCheckBox());
            }
        }
    };
    prepareRoom(seed);
    createRoom(kind, [&] {
        set(ticked, true);
        set(cleared, false);
    });
}

void RoomTest::prepareRoom(u32 seed) {
    servers->roomOptions().fillAfter = 2;
    servers->dealer() = ::servers::Dealer(seed);
    m_moments.clear();
    m_seed = seed;
}

void RoomTest::catchUp() {
    step(0);
    step(0);
}

void RoomTest::leaveAndReturn() {
    // A weak handle tells the old scene from the new one, since both answer to the same type.
    const engine::WeakHandle oldTable = shown<CGameFrameEngine>()->weakHandle();
    enterBackground();
    step(kLongFrame);
    enterForeground();
    ASSERT_TRUE(advanceUntil([&] { return !oldTable.isAlive(); }, kStall, kLongFrame));
    // The last hand may end, and the room with it, while the new table fades in.
    ASSERT_TRUE(
        advanceUntil([&] { return shown<CGameFrameEngine>() && !engine::stage().isChangingScene(); }));
    if (room()) {
        awaitTable();
    }
    catchUp();
}

void RoomTest::leaveAndFind(const engine::Node& screen) {
    constexpr Seconds kTimeToReconnect = 3;
    const engine::WeakHandle handle = screen.weakHandle();
    enterBackground();
    step(kLongFrame);
    enterForeground();
    const auto isDisturbed = [&] { return !handle.isAlive() || isLoading() || !messageBoxText().empty(); };
    // Passing means that the whole three seconds run out without a disturbance.
    ASSERT_FALSE(advanceUntil(isDisturbed, kTimeToReconnect, kLongFrame)) << messageBoxText();
    ASSERT_TRUE(screen.isShown());
}

bool RoomTest::firstTime(const std::string& moment) {
    if (!m_moments.insert(moment).second) {
        return false;
    }
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ranges::replace(name, '/', '-');
    // The set already holds this moment, so the first one is numbered 01.
    screenshot(fmt::format("{}-seed{}-{:02}-{}", name, m_seed, m_moments.size(), moment));
    return true;
}

u16 RoomTest::ownChair() const {
    return CGameFrameEngine::GetIntance()->GetMeChairID();
}

} // namespace test
