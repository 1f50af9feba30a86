#include "tests/support/rooms/RoomTest.h"

#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/PlatForm/Screens/RuleItemWidget.h"

namespace test {

void RoomTest::openRoom(u16 kind, u32 seed, const std::vector<std::string>& ticked,
                        const std::vector<std::string>& cleared) {
    const auto set = [this](const std::vector<std::string>& captions, bool wanted) {
        for (const std::string& caption : captions) {
            const auto* const option = dynamic_cast<RuleItemWidget*>(shown(caption));
            ASSERT_TRUE(option) << caption;
            if (option->GetCheckBox().isChecked() != wanted) {
                tap(option->GetCheckBox());
            }
        }
    };
    servers->roomOptions().fillAfter = 2;
    servers->dealer() = ::servers::Dealer(seed);
    createRoom(kind, [&] {
        set(ticked, true);
        set(cleared, false);
    });
}

void RoomTest::catchUp() {
    step(0);
    step(0);
}

void RoomTest::leaveAndReturn() {
    const engine::WeakHandle oldTable = shown<CGameFrameEngine>()->weakHandle();
    enterBackground();
    step(kLongFrame);
    enterForeground();
    ASSERT_TRUE(advanceUntil([&] { return !oldTable.isAlive(); }, kStall, kLongFrame));
    awaitTable();
    catchUp();
}

bool RoomTest::firstTime(const std::string& moment) {
    if (!m_moments.insert(moment).second) {
        return false;
    }
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ranges::replace(name, '/', '-');
    screenshot(fmt::format("{}-{:02}-{}", name, m_moments.size(), moment));
    return true;
}

u16 RoomTest::ownChair() const {
    return CGameFrameEngine::GetIntance()->GetMeChairID();
}

} // namespace test
