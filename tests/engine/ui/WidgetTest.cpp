/*
 * Plays the part of a finger, a wheel and a keyboard against buttons, menus, check boxes, sliders,
 * edit boxes and lists. Each fixture puts its widgets on one full layer at known coordinates, so a
 * test can aim at points and predict offsets. Callbacks write into counters and vectors, which
 * shows both what was reported and what stayed silent. Movement that goes on after the finger has
 * left needs frames, so those tests advance the time before they compare.
 */
#include "engine/scene/Input.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using enum TouchPhase;
using testing::ElementsAre;

namespace {

constexpr Vec2 kMiddle{640, 360};
constexpr Vec2 kElsewhere{20, 20};

struct Widgets : test::EngineTest {
    // The layer keeps the widget, and the returned pointer is good only while the widget stays on
    // it.
    template <typename T, typename... Arguments>
    T* place(Arguments&&... arguments) {
        T* const widget = screen->add<T>(std::forward<Arguments>(arguments)...);
        widget->setPosition(kMiddle);
        return widget;
    }

    // The button refers to the counter, which has to live as long as the button can be clicked.
    Button* countingButton(int& count) {
        Button* const button = place<Button>(ButtonPictures{"ui/ok.png"});
        button->onClick([&count] { ++count; });
        return button;
    }

    Layer* screen = show(create<Layer>());
    int clicks = 0;
};

TEST_F(Widgets, AClickBeginsAndEndsInside) {
    std::vector<TouchPhase> phases;
    countingButton(clicks)->onTouch([&](TouchPhase phase, const Touch&) { phases.push_back(phase); });

    // The first drag starts on the button and leaves it, giving Began, Moved, Cancelled. The
    // second starts outside, so the button hears nothing of it, even when the finger arrives.
    drag(kMiddle, kElsewhere, kFrame);
    drag(kElsewhere, kMiddle, kFrame);
    EXPECT_EQ(clicks, 0);
    tapAt(kMiddle);
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(phases, ElementsAre(Began, Moved, Cancelled, Began, Ended));
}

TEST_F(Widgets, OnlyTheFrontMostUsableWidgetReacts) {
    struct Case {
        const char* state;
        std::function<void(Button&)> apply;
        int clicksBehind;
    };
    // A disabled button still takes the tap, so nothing reaches the one behind. In the other three
    // states the tap goes to the other button.
    const std::vector<Case> cases{
        {"hidden", [](Button& button) { button.setVisible(false); }, 1},
        {"untouchable", [](Button& button) { button.setTouchable(false); }, 1},
        {"covered", [](Button& button) { button.setZOrder(-1); }, 1},
        {"disabled", [](Button& button) { button.setEnabled(false); }, 0},
    };
    for (const auto& [state, apply, clicksBehind] : cases) {
        int behind = 0;
        // The buttons of the previous round refer to a counter that ended with that round, so they
        // have to go before the next tap.
        screen->removeAllChildren();
        countingButton(behind);
        // Of two buttons in the same place the one added later is in front, and that is the one
        // each case changes.
        apply(*countingButton(clicks));
        tapAt(kMiddle);
        EXPECT_EQ(clicks, 0) << state;
        EXPECT_EQ(behind, clicksBehind) << state;
    }
}

TEST_F(Widgets, AButtonDisabledUnderTheFingerIsNotClicked) {
    Button* const button = countingButton(clicks);
    button->setPressScale(0.8f);
    input().touchDown(kMiddle);
    button->setEnabled(false);
    input().touchUp(kMiddle);
    EXPECT_EQ(clicks, 0);
    // Disabling ends the press, so the shrinking has to be undone although no click follows.
    EXPECT_EQ(button->scale(), 1);
    EXPECT_NE(button->tint(), kWhite);
}

TEST_F(Widgets, APressedButtonShrinksButKeepsItsEdge) {
    Button* const button = countingButton(clicks);
    button->setPictures({"ui/ok.png", "ui/cancel.png"});
    button->setScale(2);
    button->setPressScale(0.8f);
    // Pressed, the button covers only the middle 80% of its width, from 0.1 to 0.9. A point at
    // 0.98 is then off the drawn button, yet lifting the finger there must still click.
    const Vec2 edge = button->screenBox().at({0.98f, 0.5f});

    input().touchDown(edge);
    // The press scale multiplies the button's own: 2 times 0.8.
    EXPECT_FLOAT_EQ(button->scale(), 1.6f);
    EXPECT_EQ(button->pictureName(), "ui/cancel.png");
    input().touchUp(edge);
    EXPECT_EQ(button->scale(), 2);
    EXPECT_EQ(button->pictureName(), "ui/ok.png");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, TheCurrentTabCannotBeChosenAgain) {
    Menu* const menu = screen->add<Menu>();
    std::vector<int> pages;
    // A refused choice would show up as -1 in the list.
    menu->onChosen([&](Button& item) { pages.push_back(menu->select(item) ? item.tag() : -1); });
    const ButtonPictures tab{.normal = "ui/tab_off.png", .disabled = "ui/tab_on.png"};
    Button* const first = menu->addItem(tab, {200, 300}, 7);
    Button* const second = menu->addItem(tab, {500, 300}, 8);

    EXPECT_TRUE(menu->select(0));
    // Refused in turn: the tab that is already current, an index past the two items, and a
    // negative one.
    EXPECT_FALSE(menu->select(0) || menu->select(2) || menu->select(-1));
    // The first tab is current at the start, so its tap is not reported. The second reports 8, its
    // repeated tap nothing, and going back reports 7.
    for (const Button* item : {first, second, second, first}) {
        tap(*item);
    }
    EXPECT_THAT(pages, ElementsAre(8, 7));
    EXPECT_EQ(first->pictureName(), "ui/tab_on.png");
    EXPECT_EQ(second->pictureName(), "ui/tab_off.png");
}

TEST_F(Widgets, ACheckBoxReportsOnlyThePlayersChanges) {
    CheckBox* const box = place<CheckBox>("ui/check_off.png", "ui/check_on.png");
    std::vector<bool> changes;
    box->onToggled([&](bool checked) { changes.push_back(checked); });
    // The reach extends the touchable area to the right, which lets the tap 100 beside the middle
    // count.
    box->setReach({.right = 100});
    // Set by code, so not reported. The two taps then turn it off and on again.
    box->setChecked(true);
    tap(*box);
    tapAt(kMiddle + Vec2{100, 0});
    EXPECT_THAT(changes, ElementsAre(false, true));
    EXPECT_EQ(box->pictureName(), "ui/check_on.png");
}

TEST_F(Widgets, ASliderFollowsTheFingerWithinItsEnds) {
    Slider* const slider = place<Slider>("ui/slider_track.png", "ui/slider_fill.png", "ui/slider_thumb.png");
    int heard = -1;
    slider->onChanged([&](int percent) { heard = percent; });
    // Held to 100, and the handler stays silent because the player did not do it.
    slider->setPercent(130);
    EXPECT_EQ(slider->percent(), 100);
    EXPECT_EQ(heard, -1);

    tapAt(slider->screenBox().at({0.25f, 1.4f})); // above the track, as high as the thumb
    EXPECT_EQ(heard, 25);
    // The finger ends far to the left of the track and is still followed, held at the lower end.
    drag(kMiddle, kElsewhere);
    EXPECT_EQ(heard, 0);
}

struct Editing : Widgets {
    EditBox* box = place<EditBox>(Size{400, 60});
};

// Focus is lost by a tap elsewhere and by Enter alike. Only what is typed between gaining and
// losing it is kept.
TEST_F(Editing, TakesTextOnlyWhileItHasTheFocus) {
    type("早");
    tap(*box);
    type("你好");
    tapAt(kElsewhere);
    type("吗");
    tap(*box);
    pressKey(Key::Enter);
    type("吗");
    EXPECT_EQ(box->text(), "你好");
}

TEST_F(Editing, EditsAndCountsByCharacters) {
    box->setMaxLength(4);
    box->focus();
    // The line break is dropped, and the fifth remaining character exceeds the limit of four.
    type("一\n二a三四");
    EXPECT_EQ(box->text(), "一二a三");
    // Right and Delete do nothing at the end. Left and Backspace remove the a, Home goes to the
    // front where Left and Backspace do nothing, and Delete removes 一. That leaves 二三 with the
    // cursor before it.
    for (const Key key : {Key::Right, Key::Delete, Key::Left, Key::Backspace, Key::Home, Key::Left,
                          Key::Backspace, Key::Delete}) {
        pressKey(key);
    }
    type("零");
    EXPECT_EQ(box->text(), "零二三");

    tapAt(box->screenBox().at(anchor::kLeft) + Vec2{62, 0}); // behind the second character
    type("点");
    EXPECT_EQ(box->text(), "零二点三");
}

TEST_F(Editing, ShowsACompositionWithoutKeepingIt) {
    box->setPlaceholder("请输入", {});
    box->focus();
    EXPECT_TRUE(showsText("请输入"));
    // Text in composition takes the placeholder's place on the screen, but text() stays empty
    // until something is typed.
    input().composeText("ni");
    EXPECT_TRUE(showsText("ni"));
    EXPECT_FALSE(showsText("请输入"));
    EXPECT_EQ(box->text(), "");
    type("你");
    EXPECT_FALSE(showsText("ni"));

    // Only the display is masked; the stored text stays readable to the program.
    box->setPassword(true);
    EXPECT_FALSE(showsText("你"));
    EXPECT_EQ(box->text(), "你");
}

/// Ten rows of 100, of which the view shows three, from y 360 to 660.
struct Lists : Widgets {
    static constexpr Vec2 kFirstRow{700, 610};
    static constexpr Vec2 kThirdRow{700, 410};
    // Ten rows of 100 less the 300 in view.
    static constexpr float kEnd = 700;

    // The list and the records declared below are already initialized when this body runs.
    Lists() {
        for (int tag = 0; tag < 10; ++tag) {
            Panel* const row = list->addRow(create<Panel>(Size{400, 100}));
            row->setTag(tag);
            row->setTouchable(true);
        }
        list->onRowClicked([this](Widget& row) { clickedRows.push_back(row.tag()); });
        list->onScrolledToEnd([this] { ++ends; });
    }

    ListView* list = place<ListView>(Size{400, 300});
    std::vector<int> clickedRows;
    int ends = 0;
};

TEST_F(Lists, ATapChoosesAVisibleRowAndADragNone) {
    tapAt(kThirdRow);
    // The fourth row would lie here, but it is below the view's lower edge and must not react.
    tapAt(kThirdRow - Vec2{0, 100});
    drag(kThirdRow, kThirdRow + Vec2{0, 30}, 1);
    EXPECT_THAT(clickedRows, ElementsAre(2));
    EXPECT_GT(list->scrollOffset(), 0);
}

TEST_F(Lists, ARowsButtonClicksUnlessTheListIsDragged) {
    Button* const button = list->rows()[1]->add<Button>(ButtonPictures{"ui/ok.png"});
    button->setPosition({300, 50});
    button->setPressScale(0.8f);
    button->onClick([this] { ++clicks; });
    const Vec2 start = button->screenBox().center();

    // A shift of 4 still counts as a click. One of 30 scrolls the list instead, and the button has
    // to return to full size without clicking.
    drag(start, start + Vec2{0, 4});
    drag(start, start + Vec2{0, 30});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->scale(), 1);
    EXPECT_THAT(clickedRows, ElementsAre());
}

TEST_F(Lists, GlidesAfterAFlickAndSpringsBackFromItsEnds) {
    // Pulls the list 200 beyond its start, so the offset is negative until it springs back. That
    // start does not count as reaching the end.
    drag(kFirstRow, kThirdRow);
    EXPECT_LT(list->scrollOffset(), 0);
    advance(2);
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(ends, 0);

    // The finger alone brings the list less than halfway. The rest of the way to 700 is the glide,
    // and the end is reported once.
    drag(kThirdRow, kFirstRow, 0.07);
    EXPECT_LT(list->scrollOffset(), kEnd / 2);
    advance(3);
    EXPECT_EQ(list->scrollOffset(), kEnd);
    EXPECT_EQ(ends, 1);
}

TEST_F(Lists, AFingerThatRestsFlicksNothing) {
    input().touchDown(kThirdRow);
    step();
    input().touchMove(kFirstRow);
    // Half a second at rest uses up the speed of the move, so the list stays at the 200 the finger
    // covered.
    advance(0.5);
    input().touchUp(kFirstRow);
    advance(1);
    EXPECT_EQ(list->scrollOffset(), 200);
}

TEST_F(Lists, TheWheelScrollsAndOnlyThePlayerReachesTheEnd) {
    input().wheel(kElsewhere, -1);
    EXPECT_EQ(list->scrollOffset(), 0);
    // Arriving by code is not reported. The wheel has to leave the end and come back before the
    // handler is called.
    list->scrollToEnd();
    input().wheel(kFirstRow, 1);
    EXPECT_LT(list->scrollOffset(), kEnd);
    EXPECT_EQ(ends, 0);
    input().wheel(kFirstRow, -5);
    EXPECT_EQ(ends, 1);
}

TEST_F(Lists, KeepsItsPlaceAsRowsComeAndGo) {
    list->scrollToEnd();
    // The new row raises the limit to 750, but the offset stays where it was.
    list->addRow(create<Panel>(Size{400, 50}));
    EXPECT_EQ(list->scrollOffset(), kEnd);
    // Without this row of 100 the limit is 650, so the offset is pulled back to it.
    list->removeRow(list->rows()[8]);
    EXPECT_EQ(list->scrollOffset(), kEnd - 50);

    // The handler removes the very row whose click is being reported, and the list has to cope
    // with that.
    list->onRowClicked([this](Widget&) { list->removeAllRows(); });
    tapAt(kFirstRow);
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(list->scrollOffset(), 0);
}

/// A row that comes is placed alone: the rows before it are not laid out again, however many come.
TEST_F(Lists, ARowThatComesMovesNoOtherRow) {
    Widget* const first = list->rows().front();
    const Vec2 laidOut = first->position();
    const Vec2 moved = laidOut + Vec2{0, 7};
    // The shift by 7 is a probe: laying the rows out again would wipe it out, as removeRow does
    // below.
    first->setPosition(moved);
    Widget* const added = list->addRow(create<Panel>(Size{400, 50}));
    EXPECT_EQ(first->position(), moved);
    EXPECT_EQ(added->boundingBox().top(), list->rows()[9]->boundingBox().y);
    EXPECT_EQ(list->maxScrollOffset(), kEnd + 50);

    list->removeRow(added);
    EXPECT_EQ(first->position(), laidOut) << "a row that goes lays the others out again";
    EXPECT_EQ(list->addRow(create<Panel>(Size{400, 50}))->boundingBox().top(),
              list->rows()[9]->boundingBox().y);
}

} // namespace
