/*
 * Tests how dialogs, message boxes and the loading status stack up on a screen, and which of them
 * gets a key or touch. Screen records what reaches it, Dialog closes on the back key or on a touch
 * outside its layout, and the Dialogs fixture ties them to the shared message queue. Message boxes
 * are requested through that queue and come up in later frames, so tests run frames between asking
 * and tapping. An empty record on the screen behind is as much a result here as a filled one.
 */
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDialogLayer.h"
#include "core/ui/QDEditbox.h"
#include "core/ui/QDLoadingStatus.h"
#include "core/ui/QDMessageBox.h"
#include "core/ui/QDNotificationNode.h"
#include "core/ui/QDPlistMGT.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Input.h"
#include "engine/storage/Files.h"
#include "engine/ui/ListView.h"
#include "engine/ui/WebView.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Screen : QDBasicLayer {
    void onKeyReleased(Key) override { ++keys; }
    void onDialogExit(QDDialogLayer*, void* data) override {
        // Keeps the first byte of the exit data, or 0 when there is none.
        exits.push_back(data ? *static_cast<u8*>(data) : 0);
    }
    void answer(Node*, EMClicked clicked) { answers.push_back(clicked); }

    int keys = 0;
    std::vector<int> exits;
    std::vector<EMClicked> answers;
};

/// With a layout, it closes on a touch outside it.
struct Dialog : QDDialogLayer {
    Dialog() = default;
    explicit Dialog(const std::string& layout) : panel(addCenteredLayout(layout)) { dim(); }

    void onKeyBackClicked() override { close(); }
    void onTouchEnded(const Touch& touch) override {
        // Without a layout there is no panel, and touches never close the dialog.
        if (panel && isOutside(*panel, touch)) {
            close();
        }
    }

    Node* panel = nullptr;
};

struct Dialogs : test::EngineTest {
    Dialogs() {
        // The screen below is already showing at this point, because member initializers run
        // before the constructor's body.
        QDPlistMGT::GetInstance()->readAllPlistFilePath("plist/plist.config");
        QDPlistMGT::GetInstance()->loadPlist("bg");
        // The result is dropped: the call makes sure the node exists before a test posts a
        // message.
        QDNotificationNode::GetInstance();
    }

    void ask(std::string_view text, Screen* asker) {
        messages.popupMessageBox(MB_OK_CANCEL, text, ccMBCallBack::to<&Screen::answer>(asker));
    }

    QDMessageMGT& messages = *QDMessageMGT::GetInstance();
    Screen* screen = show(create<Screen>());
};

TEST_F(Dialogs, TheNewestIsAlwaysOnTop) {
    const auto push = [this] { return screen->pushDialog(create<Dialog>()); };
    const std::array dialogs{push(), push(), push()};
    EXPECT_EQ(dialogs[0]->zOrder(), 100);
    EXPECT_EQ(dialogs[2]->zOrder(), 102);

    // Forty bytes of 7, of which the screen keeps the first. dialogs[0] leaves without data and is
    // recorded as 0.
    dialogs[1]->setNotifyParentOnExit(Bytes(40, 7));
    dialogs[1]->removeFromParent();
    dialogs[0]->removeFromParent();
    EXPECT_THAT(screen->exits, ElementsAre(7, 0));
    EXPECT_EQ(screen->getDialogCount(), 1);
    // One dialog is left, at 102. Numbering the next by the count would give 101 and put it
    // underneath, so the order must go on from the highest.
    const Dialog* const newest = push();
    EXPECT_EQ(shown<Dialog>(), newest);

    // A dialog that was added directly, not pushed, counts as well.
    screen->add<Dialog>();
    EXPECT_EQ(screen->getDialogCount(), 2);
}

TEST_F(Dialogs, ALeavingScreenHearsOfNoExit) {
    // The reference keeps the old screen alive after it is replaced, so its record can still be
    // read.
    const Ref<Screen> leaving = create<Screen>();
    show(leaving)->pushDialog(create<Dialog>());
    show(create<Screen>());
    EXPECT_THAT(leaving->exits, ElementsAre());
}

TEST_F(Dialogs, TheBackKeyGoesToOneReceiver) {
    screen->pushDialog(create<Dialog>());
    Dialog* const top = screen->pushDialog(create<Dialog>());
    // Three receivers are now stacked above the screen: this nested dialog, top, and the first
    // one. Each press may close just the frontmost.
    top->pushDialog(create<Dialog>());

    pressKey(Key::Back);
    EXPECT_EQ(top->getDialogCount(), 0);
    for (const int left : {2, 1}) {
        EXPECT_EQ(screen->getDialogCount(), left);
        pressKey(Key::Back);
    }
    EXPECT_EQ(screen->keys, 0);
    // With no dialog left, the key finally reaches the screen.
    pressKey(Key::Back);
    EXPECT_EQ(screen->keys, 1);
}

TEST_F(Dialogs, TheColourDarkensWhatIsBehind) {
    screen->add<ColorLayer>(kWhite);
    screen->pushDialog(create<Dialog>())->setLayerColor({0, 0, 0, 128});
    // Half-transparent black over white: 255 * (1 - 128 / 255) = 127, read at the centre of a 16
    // by 9 picture.
    EXPECT_NEAR(instance().capture({16, 9}).at(8, 4).r, 127, 2);
}

TEST_F(Dialogs, MessageBoxesComeOneAtATimeInOrder) {
    ask("一", screen);
    messages.popupMessageBox("二");
    step();
    EXPECT_EQ(textOf("MessageBox_Text"), "一");
    tap("MessageBox_Cancel");
    ask("三", screen);
    // The next box waits a moment after the last was answered: nothing is there at 0.2 seconds,
    // and it has come by 0.3.
    advance(0.2);
    EXPECT_FALSE(shown<QDMessageBox>());

    advance(0.1);
    EXPECT_EQ(textOf("MessageBox_Text"), "二");
    EXPECT_FALSE(shown("MessageBox_Cancel"));
    tap("MessageBox_Ok");
    advance(0.3);
    tap("MessageBox_Ok");
    advance(1);
    EXPECT_FALSE(shown<QDMessageBox>());
    // Two answers for three boxes, since the second was posted without an asker.
    EXPECT_THAT(screen->answers, ElementsAre(EMClicked::Cancel, EMClicked::Ok));
}

TEST_F(Dialogs, AMessageBoxTakesEveryKeyAndEnterOrSpacePressesOk) {
    for (const Key key : {Key::Enter, Key::Space, Key::Back}) {
        ask("确定吗", screen);
        ASSERT_TRUE(advanceUntil([this] { return shown<QDMessageBox>(); }));
        // A key that means nothing to the box is swallowed: the box stays, and the screen's count
        // below is still 0.
        pressKey(Key::Digit1);
        EXPECT_TRUE(shown<QDMessageBox>());
        pressKey(key);
        EXPECT_FALSE(shown<QDMessageBox>());
        // Runs past the pause between two boxes, so the next request starts from an empty screen.
        advance(0.3);
    }
    EXPECT_THAT(screen->answers, ElementsAre(EMClicked::Ok, EMClicked::Ok, EMClicked::Cancel));
    EXPECT_EQ(screen->keys, 0) << "the screen behind heard nothing";
}

TEST_F(Dialogs, AFloodOfMessageBoxesLeavesTheFirstFewAndTheLast) {
    for (int number = 1; number <= 1000; ++number) {
        messages.popupMessageBox(std::to_string(number));
    }
    std::string read;
    // Ends once no further box appears. Of the thousand requests, the first seven keep their
    // places and the newest holds the last one.
    while (advanceUntil([this] { return shown<QDMessageBox>(); }, 1)) {
        read += textOf("MessageBox_Text") + " ";
        tap("MessageBox_Ok");
    }
    EXPECT_EQ(read, "1 2 3 4 5 6 7 1000 ");
}

TEST_F(Dialogs, AMessageBoxOutlivesTheSceneThatAskedAndCallsNothing) {
    screen->pushDialog(create<Dialog>());
    ask("还在吗", screen);
    // The screen changes before the request has had a frame to be shown. The box must come up all
    // the same, and its answer must not reach the asker, which may no longer exist.
    screen = show(create<Screen>());
    step();
    tap("MessageBox_Ok");
    EXPECT_FALSE(shown<QDMessageBox>());
    EXPECT_THAT(screen->answers, ElementsAre());
}

TEST_F(Dialogs, AMalformedRequestShowsNothing) {
    const auto assertion = test::expectAssertion("onNotificationReceivedFromLocal");
    // A message box request with 12 bytes and a loading request with no data: each raises an
    // assertion and is dropped.
    messages.postLocalMessage(LOCAL_KEY_NOTIFICATION_NODE, LOCAL_CMD_MESSAGE_BOX, Bytes(12));
    messages.postLocalMessage(LOCAL_KEY_NOTIFICATION_NODE, LOCAL_CMD_LOADING);
    step();
    EXPECT_EQ(assertion.count(), 2);
    EXPECT_FALSE(shown<QDMessageBox>() || shown<QDLoadingStatus>());
}

TEST_F(Dialogs, WithoutItsStyleFileAMessageIsLoggedOnceAndTheQueueStays) {
    // Both paths now lead to the writable directory, so the files that come with the program are
    // not found.
    files() = Files(files().writablePath(), files().writablePath());
    ask("房间已满", screen);
    messages.popupMessageBox("连接断开");
    // Spans many frames, yet two log lines are expected, one per message: a message is not retried
    // in each frame, and the first does not hold up the second.
    advance(2);
    EXPECT_FALSE(shown<QDMessageBox>());
    EXPECT_EQ(std::ranges::count_if(
                  test::logLines(),
                  [](const std::string& line) { return line.find("cannot show the message") != line.npos; }),
              2);
    EXPECT_THAT(test::logLines(), Contains(HasSubstr("房间已满")));
    EXPECT_THAT(test::logLines(), Contains(HasSubstr("连接断开")));
    EXPECT_THAT(screen->answers, ElementsAre());
}

TEST_F(Dialogs, TheStatisticsShowTheQueuesLoad) {
    EXPECT_FALSE(showsText("Buffer Size"));
    QDNotificationNode::GetInstance()->setDisplayStats(true);
    EXPECT_TRUE(showsText("Buffer Size : 0"));
    // Nothing is loading; the call is there to send something through the queue, so that the
    // figure leaves 0.
    messages.setNetWorkLoading(false);
    step();
    EXPECT_FALSE(showsText("Buffer Size : 0"));
}

TEST_F(Dialogs, AWholeScreenIsWorkedFromTheFrontToTheBack) {
    screen->add<ColorLayer>(Color{20, 90, 60});
    Dialog* const lower = screen->pushDialog(create<Dialog>(writeFile("lower.csb", R"(
style bar picture=ui/slider_track.png fill-picture=ui/slider_fill.png slice=11
Panel Root size=1200,680 picture=ui/panel.png slice=64
  Sprite picture=ui/input.png slice=18 size=400,56 at=240,610
  Slider style=bar thumb-picture=ui/slider_thumb.png size=360,24 at=240,70 percent=60
  List Rows size=400,450 at=40,110 gap=6
)")));
    auto* const list = lower->find<ListView>("Rows");
    // Twelve rows of 64 with gaps of 6 need 834 in height, and the list shows 450, so there is
    // something to scroll.
    for (int number = 1; number <= 12; ++number) {
        Panel* const row = list->addRow(create<Panel>(Size{380, 64}));
        row->setPicture("ui/row.png");
        row->setBorders({18, 18, 18, 18});
        row->add<Label>(fmt::format("第 {} 局", number), TextStyle{.color = kBlack})->setPosition({70, 32});
    }
    auto* const web = lower->add<WebView>(Size{700, 600});
    web->setPosition({850, 360});
    web->loadFile("OtherRes/UserAgreement/serviceagreement.html");
    QDEditbox entry;
    CreateQDEditBox(&entry, {280, 630}, "请输入", EditBoxType::Text, {400, 56});
    const EditBox& edit = *lower->addChild(entry.getEditBox());
    // The same gestures run twice, first with a dialog in front, where they must do nothing, and
    // then without it. This shows that the first result is not due to badly aimed touches.
    const auto workTheLowerDialog = [&] {
        tap(edit);
        type("大家好");
        drag({200, 200}, {200, 300});
        input().wheel({1100, 100}, -3);
    };

    // Its root is 1240 by 700, so in a centred 1280 by 720 view the point (5, 5) lies outside it
    // and closes the dialog when the touch gets through.
    lower->pushDialog(create<Dialog>(writeFile("upper.csb", "Panel size=1240,700\n"
                                                            "  Panel size=760,480 at=240,110 "
                                                            "picture=ui/panel.png slice=64")));
    ask("确定要解散房间吗？解散后本局成绩不会保存，已经消耗的房卡也不会退还。", screen);
    messages.setNetWorkLoading(true);
    // Switched on twice and off once below: the loading status is a switch, not a count.
    messages.setNetWorkLoading(true);
    advance(0.2);
    screenshot("dialogs-stacked");
    // The loading status is in front of the box, so this tap must not answer it.
    tap("MessageBox_Ok");
    EXPECT_THAT(screen->answers, ElementsAre());

    messages.setNetWorkLoading(false);
    step();
    // The message box now takes the touch, and the upper dialog stays open.
    tapAt({5, 5});
    EXPECT_EQ(lower->getDialogCount(), 1);
    tap("MessageBox_Ok");
    EXPECT_THAT(screen->answers, ElementsAre(EMClicked::Ok));

    workTheLowerDialog();
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(list->scrollOffset() + web->scrollOffset(), 0);

    // Closes the upper dialog alone. The point is outside the lower one too, but a touch goes to
    // one receiver.
    tapAt({5, 5});
    workTheLowerDialog();
    EXPECT_EQ(edit.text(), "大家好");
    EXPECT_GT(list->scrollOffset(), 0);
    EXPECT_GT(web->scrollOffset(), 0);
    EXPECT_EQ(screen->getDialogCount(), 1);
    screenshot("dialogs-widgets");
}

} // namespace
