/*
 * Plays out scene changes, touches, actions, transforms and timers in stepped time, and checks
 * what the nodes are told. Witness layers write "name event" lines into the fixture's journal.
 * taken() hands these over and empties it, so an expectation sees only what came since the last
 * call.
 */
#include "engine/Application.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Input.h"
#include "engine/scene/Stage.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

#include <optional>

namespace engine {
namespace {

using testing::ElementsAre;
using Journal = std::vector<std::string>;

/// Writes down what happens to it, and takes every touch within its box.
class Witness : public Layer {
public:
    Witness(Journal& journal, std::string name, TouchMode mode = TouchMode::Ignore) : m_journal(journal) {
        setName(std::move(name));
        setTouchMode(mode);
    }

    bool onTouchBegan(const Touch& touch) override { return containsScreenPoint(touch.location); }
    void onTouchEnded(const Touch&) override { note("tapped"); }
    void onTouchCancelled(const Touch&) override { note("cancelled"); }

private:
    void onEnter() override { note("enter"); }
    void onEnterFinished() override { note("entered"); }
    void onExitStarted() override { note("exit"); }
    void onExit() override { note("exited"); }
    void note(const char* event) { m_journal.push_back(name() + " " + event); }

    Journal& m_journal;
};

struct WithJournal {
    Journal journal;
    Journal taken() { return std::exchange(journal, {}); }
};

// WithJournal stands first among the bases, so the journal is built before the engine fixture and
// destroyed after it: a Witness holds a reference and may still write while that fixture is torn
// down.
class SceneTest : protected WithJournal, public test::EngineTest {};

TEST_F(SceneTest, AFadeRunsBothScenesAndTakesNoTouches) {
    // A weak pointer does not keep the layer alive, so its expiry at the end shows that the old
    // scene was freed.
    const std::weak_ptr<Node> first =
        show(create<Witness>(journal, "a", TouchMode::Swallow))->weak_from_this();
    EXPECT_THAT(taken(), ElementsAre("a enter", "a entered"));

    stage().replaceScene(Scene::of(create<Witness>(journal, "b", TouchMode::Swallow), 1));
    advance(0.5);
    tapAt({10, 10});
    EXPECT_THAT(taken(), ElementsAre("a exit", "b enter"));

    // 0.5 + 0.6 = 1.1 is past the fade of 1, so only now is the old scene out and the new one
    // fully in.
    advance(0.6);
    EXPECT_THAT(taken(), ElementsAre("a exited", "b entered"));
    EXPECT_TRUE(first.expired());
}

TEST_F(SceneTest, ALeavingSceneLosesItsTouchAndItsFocus) {
    Node* const node = show(create<Witness>(journal, "a", TouchMode::Swallow));
    input().setFocus(node);
    input().touchDown({10, 10});
    stage().replaceScene(Scene::of(nullptr, 1));
    step();
    // Drops the lines of the scene change. The cancellation is still to come: it reaches the layer
    // with the touchUp below, in place of "tapped".
    taken();
    input().touchUp({10, 10});
    EXPECT_THAT(taken(), ElementsAre("a cancelled"));
    EXPECT_FALSE(input().focus());
}

TEST_F(SceneTest, AHookMayRemoveWhatIsEnteringOrLeaving) {
    // Pulls its parent out from inside the parent's own entering and leaving. The removal in
    // onEnter sets off onExitStarted, which asks for it again, yet the dialog leaves once and
    // "late" never enters.
    struct Remover : Node {
        void onEnter() override { parent()->removeFromParent(); }
        void onExitStarted() override { parent()->removeFromParent(); }
    };
    const auto dialog = create<Witness>(journal, "dialog");
    dialog->add<Remover>();
    const Node* const late = dialog->add<Witness>(journal, "late");
    show(create<Layer>())->addChild(dialog);
    EXPECT_FALSE(dialog->parent());
    EXPECT_FALSE(late->isRunning());
    EXPECT_THAT(taken(), testing::UnorderedElementsAre("dialog enter", "dialog exit", "dialog exited"));
}

TEST_F(SceneTest, TheScenesHaveLeftWhenTheRunEnds) {
    struct Brief : Application {
        bool onLaunch() override {
            instance().quit();
            return true;
        }
    } application;
    show(create<Witness>(journal, "a"));
    taken();
    EXPECT_EQ(instance().run(application), EXIT_SUCCESS);
    EXPECT_THAT(taken(), ElementsAre("a exit", "a exited"));
}

TEST_F(SceneTest, TouchesGoByPriorityThenFromTheFront) {
    Layer* const root = show(create<Layer>());
    auto* const back = root->add<Witness>(journal, "back", TouchMode::Swallow);
    auto* const front = root->add<Witness>(journal, "front", TouchMode::Swallow);
    const auto tapped = [&] {
        taken();
        tapAt({300, 300});
        return taken();
    };
    EXPECT_THAT(tapped(), ElementsAre("front tapped"));

    front->setTouchMode(TouchMode::Observe);
    EXPECT_THAT(tapped(), ElementsAre("front tapped", "back tapped"));

    // The lower number goes first, so the back layer now swallows the touch before the front one
    // sees it.
    back->setTouchPriority(-1);
    EXPECT_THAT(tapped(), ElementsAre("back tapped"));

    back->setVisible(false);
    EXPECT_THAT(tapped(), ElementsAre("front tapped"));

    root->setSize({100, 100});
    root->setClipping(true);
    EXPECT_THAT(tapped(), ElementsAre());

    // Inside the 100 by 100 clip, unlike the taps at 300, 300. Hiding the layer in mid-touch turns
    // the release into a cancellation.
    input().touchDown({50, 50});
    front->setVisible(false);
    input().touchUp({50, 50});
    EXPECT_THAT(taken(), ElementsAre("front cancelled"));
}

TEST_F(SceneTest, ActionsCarryLeftoverTimeAndStopFromWithin) {
    Node* const node = show(create<Layer>())->add<Node>();
    const WeakHandle handle = node->weakHandle();
    int rounds = 0;
    node->run(act::forever(act::sequence({act::moveBy(0.1, {10, 0}), act::call([&] { ++rounds; })})));
    // Two rounds of 0.1 fit into 0.25, and the 0.05 left over goes into the third: 10 + 10 + 5 =
    // 25.
    step(0.25);
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->position().x, 25, 0.001);

    node->stopAllActions();
    // The longer branch sets the length: at 0.15 the fade is done but the delay is not, and at 0.2
    // the call runs. The node is still alive inside that call and gone after the step.
    node->run(act::sequence({act::together({act::fadeOut(0.1), act::delay(0.2)}), act::call([&] {
                                 node->removeFromParent();
                                 EXPECT_TRUE(handle.isAlive());
                             }),
                             act::call([] { ADD_FAILURE() << "a removed node went on acting"; })}));
    step(0.15);
    EXPECT_EQ(node->opacity(), 0);
    step(0.05);
    EXPECT_FALSE(handle.isAlive());
}

TEST_F(SceneTest, CoordinatesFollowAnchorScaleAndRotation) {
    Node* const node = show(create<Layer>())->add<Node>();
    node->setSize({100, 40});
    node->setAnchor(anchor::kCenter);
    node->setPosition({200, 300});
    node->setScale(2);
    node->setRotation(90);
    // The point lies 50 along x from the anchor, 100 when scaled, and the quarter turn takes that
    // off the screen's y: 300 - 100 = 200. The box is 80 wide because the side of 40, doubled, now
    // lies across.
    EXPECT_NEAR((node->toScreen({100, 20}) - Vec2{200, 200}).length(), 0, 0.001);
    EXPECT_NEAR((node->fromScreen({240, 300}) - Vec2{50, 40}).length(), 0, 0.001);
    EXPECT_NEAR(node->boundingBox().width, 80, 0.001);
}

TEST_F(SceneTest, TimersKeepTheirPaceAndEndWithTheirHandle) {
    int ticks = 0;
    Timer fast;
    fast = scheduler().every(0.01, [&] {
        if (++ticks == 150) {
            fast.stop();
        }
    });
    // The returned handle is destroyed at the end of this statement, which ends the timer before
    // its 0.1 is up.
    static_cast<void>(scheduler().after(0.1, [] { ADD_FAILURE() << "a dropped timer ran"; }));
    advance(1);
    EXPECT_EQ(ticks, 100);
    advance(1);
    EXPECT_EQ(ticks, 150);
    EXPECT_EQ(scheduler().timerCount(), 0u);

    // A timer that outlives its scheduler will never run, and says so, so that it can be started again.
    const Clock clock;
    std::optional<Scheduler> gone(std::in_place, clock);
    const Timer orphan = gone->every(1, [] {});
    gone.reset();
    EXPECT_FALSE(orphan.isRunning());
}

} // namespace
} // namespace engine
