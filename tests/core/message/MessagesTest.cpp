#include "core/message/Observation.h"
#include "core/message/QDMessageMGT.h"
#include "core/message/QDNotificationCenter.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/engine/EngineTest.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

constexpr int kKey = 500;

struct Observer final : NotificationDelegate {
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override {
        EXPECT_EQ(data == nullptr, size == 0);
        hear(command, viewBytes(data, size));
    }

    void onNotificationReceivedFromNetwork(TCP_Command command, const void* data, u16 size) override {
        hear(command.wSubCmdID, viewBytes(data, size));
    }

    std::function<void(int command, ByteView data)> hear;
};

struct Messages : test::EngineTest {
    /// An observer that notes its name and the command, and then runs `react`.
    Observer noting(
        std::string name, std::function<void()> react = [] {}) {
        Observer observer;
        observer.hear = [=, this](int command, ByteView) {
            heard.push_back(fmt::format("{} {}", name, command));
            react();
        };
        return observer;
    }

    std::vector<std::string> deliver() {
        step();
        return std::exchange(heard, {});
    }

    QDMessageMGT& messages = *QDMessageMGT::GetInstance();
    std::vector<std::string> heard;
};

TEST_F(Messages, APostFromAHandlerComesLastInTheSameFrame) {
    Observer first = noting("first", [this] { messages.postLocalMessage(kKey + 1, 3); });
    Observer second = noting("second");
    const LocalObservation one(kKey, &first), two(kKey + 1, &second);
    messages.postLocalMessage(kKey, 1);
    messages.postLocalMessage(kKey + 1, 2, i32{7});
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(deliver(), ElementsAre("first 1", "second 2", "second 3"));
}

TEST_F(Messages, CanBeLimitedToOneAFrameAndReportTheirLoad) {
    Observer observer = noting("a");
    const LocalObservation observation(kKey, &observer);
    tagBurthenInfo load;
    messages.setBurthenListener([&load](const tagBurthenInfo& info) { load = info; });
    messages.setHandleOnSingleFrme(false);
    messages.postLocalMessage(kKey, 1);
    messages.postLocalMessage(kKey, 2);
    EXPECT_THAT(deliver(), ElementsAre("a 1"));
    EXPECT_THAT(load, testing::FieldsAre(12, 120, 1));
}

TEST_F(Messages, APostMayFillTheBufferExactly) {
    Observer observer = noting("a");
    const LocalObservation local(kKey, &observer);
    const NetworkObservation network({1, 0}, &observer);
    const auto refusal = test::expectAssertion("post");
    messages.postLocalMessage(kKey, 1, Bytes(16376));
    messages.postLocalMessage(kKey, 2, Bytes(16377));
    messages.postNetWorkMessage({1, 3}, Bytes(16380));
    messages.postNetWorkMessage({1, 4}, Bytes(16381));
    EXPECT_THAT(deliver(), ElementsAre("a 1", "a 3"));
}

TEST_F(Messages, NetworkObserversAreCalledFromTheWidestToTheNarrowest) {
    Observer exact = noting("exact"), later = noting("later"), main = noting("main"), all = noting("all");
    const NetworkObservation a({100, 1}, &exact), b({100, 1}, &later), c({100, 0}, &main), d({0, 0}, &all);
    messages.postNetWorkMessage({100, 1});
    messages.postNetWorkMessage({100, 250});
    messages.postNetWorkMessage({200, 1});
    EXPECT_THAT(deliver(),
                ElementsAre("all 1", "main 1", "exact 1", "later 1", "all 250", "main 250", "all 1"));
}

TEST_F(Messages, ObserversMayComeAndGoDuringADispatch) {
    std::optional<NetworkObservation> self, leaving, coming;
    Observer gone = noting("gone"), newcomer = noting("new");
    Observer host = noting("host", [&] {
        self.reset();
        leaving.reset();
        coming.emplace(TCP_Command{1, 0}, &newcomer);
    });
    self.emplace(TCP_Command{1, 0}, &host);
    leaving.emplace(TCP_Command{1, 0}, &gone);
    messages.postNetWorkMessage({1, 1});
    messages.postNetWorkMessage({1, 2});
    EXPECT_THAT(deliver(), ElementsAre("host 1", "new 2"));
}

TEST_F(Messages, AnObserverThatThrowsStopsNobody) {
    const auto assertion = test::expectAssertion();
    const test::ExpectedLog local("LocalNotification Message Exception command = 9");
    const test::ExpectedLog network("Network Message Exception wMainCmdID = 1, wSubCmdID = 2");
    Observer thrower = noting("thrower", [] { throw 0; }), calm = noting("calm");
    const LocalObservation a(kKey, &thrower), b(kKey + 1, &calm), secondKey(kKey + 2, &calm);
    const NetworkObservation c({1, 2}, &thrower), d({1, 2}, &calm);
    messages.postLocalMessage(LOCAL_KEY_EVERYONE, 9);
    messages.postNetWorkMessage({1, 2});
    EXPECT_THAT(deliver(), UnorderedElementsAre("thrower 9", "calm 9", "thrower 2", "calm 2"));
}

TEST_F(Messages, TheNewestObservationKeepsTheKey) {
    Observer older = noting("older"), newer = noting("newer");
    std::optional<LocalObservation> first(std::in_place, kKey, &older), second(std::in_place, kKey, &newer);
    EXPECT_FALSE(QDNotificationCenter::GetInstance()->registerLocalObserver(kKey, &older));
    first.reset();
    messages.postLocalMessage(kKey, 1);
    EXPECT_THAT(deliver(), ElementsAre("newer 1"));

    const auto assertion = test::expectAssertion();
    const test::ExpectedLog lost("error LocalNotification Message Exception command = 2");
    second.reset();
    messages.postLocalMessage(kKey, 2);
    EXPECT_THAT(deliver(), IsEmpty());
}

TEST_F(Messages, AMessageBoxKeepsWholeCharactersAndForgetsADeadTarget) {
    struct Asker : engine::Tracked {
        explicit Asker(std::vector<EMClicked>& answers) : answers(answers) {}
        void onAnswer(engine::Node*, EMClicked clicked) { answers.push_back(clicked); }
        std::vector<EMClicked>& answers;
    };
    std::vector<EMClicked> answers;
    auto asker = std::make_unique<Asker>(answers);
    std::optional<STMessage> box;
    Observer node;
    node.hear = [&box](int, ByteView data) { box = STMessage::fromBytes(data); };
    const LocalObservation observation(LOCAL_KEY_NOTIFICATION_NODE, &node);

    const std::string fits(253, 'a');
    messages.popupMessageBox(MB_OK_CANCEL, fits + "中", ccMBCallBack::to<&Asker::onAnswer>(asker.get()));
    step();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text.data(), fits);
    box->callback(nullptr, EMClicked::Cancel);
    asker.reset();
    box->callback(nullptr, EMClicked::Ok);
    EXPECT_THAT(answers, ElementsAre(EMClicked::Cancel));
}

TEST_F(Messages, EachThreadsPostsArriveInItsOrder) {
    constexpr int kPosts = 2000;
    std::array<int, 3> counts{};
    Observer observer;
    observer.hear = [&counts](int thread, ByteView data) {
        EXPECT_EQ(protocol::decode<i32>(data), counts.at(thread)++);
    };
    const LocalObservation observation(kKey, &observer);
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < std::ssize(counts); ++thread) {
        threads.emplace_back([this, thread] {
            for (i32 number = 0; number < kPosts; ++number) {
                messages.postLocalMessage(kKey, thread, number);
            }
        });
    }
    advance(10);
    threads.clear();
    step();
    EXPECT_THAT(counts, testing::Each(kPosts));
}

TEST_F(Messages, SteadyTrafficAllocatesNothing) {
    int delivered = 0;
    Observer observer;
    observer.hear = [&delivered](int, ByteView) { ++delivered; };
    const LocalObservation local(kKey, &observer);
    const NetworkObservation network({200, 0}, &observer);
    const Bytes payload(100);
    const auto allocationsOf = [&](int rounds) {
        const test::AllocationCounter allocations;
        for (int round = 0; round < rounds; ++round) {
            messages.postLocalMessage(kKey, 1, payload);
            messages.postNetWorkMessage({200, 1}, payload);
            messages.runSchedule();
        }
        return allocations.count();
    };
    EXPECT_GT(allocationsOf(1), 0) << "the first post makes the ring";
    EXPECT_EQ(allocationsOf(1000), 0);
    EXPECT_EQ(delivered, 2002);
}

} // namespace
