/*
 * Launches a Notice in the engine and follows it from its message window to the quit that
 * answering brings.
 */
#include "desktop/Notice.h"

#include "core/ui/QDDictionary.h"
#include "core/ui/QDMessageBox.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "tests/support/engine/EngineTest.h"

namespace desktop {
namespace {

using NoticeTest = test::EngineTest;

TEST_F(NoticeTest, SaysWhyInAWindowAndEndsWhenAnswered) {
    Notice notice("@profileOpen");
    ASSERT_TRUE(notice.onLaunch());
    // The window is not expected right after the launch, so time moves on until it shows; the next
    // line dereferences it.
    ASSERT_TRUE(advanceUntil([this] { return shown<QDMessageBox>(); }));
    EXPECT_EQ(shown<QDMessageBox>()->getContent(), lookUp("@profileOpen"));
    screenshot("profile-open");
    EXPECT_FALSE(engine::instance().isQuitting());
    tap("MessageBox_Ok");
    EXPECT_TRUE(engine::instance().isQuitting());
}

} // namespace
} // namespace desktop
