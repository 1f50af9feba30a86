/*
 * Tests chat at the table: phrases, typed text, expressions and voice, both as sent and as shown
 * at the seats. Most tests run once for each Game value, which holds what differs between the five
 * tables, from text encoding and rest times to pixel positions. The player's side is driven
 * through the panel or by local messages, and the bytes sent are compared; the other side is
 * played by feeding messages to the table. Tests that sit down by themselves cover timing, length
 * limits and ignored input. Many steps depend on simulated time, so their order and their waits
 * matter.
 */
#include "Classes/Global/GlobalOption.h"
#include "Classes/Table/ChatLayer.h"
#include "Classes/Table/Expressions.h"
#include "Classes/Table/UserTalk.h"
#include "core/message/QDMessageMGT.h"
#include "engine/scene/Input.h"
#include "tests/Classes/Table/TableTest.h"
#include "tests/support/Hex.h"

namespace test {
namespace {

using namespace protocol;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Reads the list that the game itself uses, so the tests follow changes of wording. An index past
// the end throws.
const std::string& phrase(std::size_t index) {
    return CGlobalOption::GetInstance()->getQuickSpeechList().at(index);
}

using Places = std::vector<engine::Vec2>;

/// Where each view seat's bubble stands, from the point that the table gives for the seat.
struct Bubbles {
    // All four lists are indexed by view seat and need one entry for each chair of the table.
    Places speech;
    Places text;  ///< From the middle of the bubble.
    Places voice; ///< The speaking mark, in its bubble.
    Places expression;
};

/// The chat panel's veil, and where its parts stand.
struct Panel {
    engine::Color veil;
    engine::Vec2 phraseTab;
    engine::Vec2 expressionTab;
    engine::Rect phraseList;
    engine::Vec2 grid;
    engine::Vec2 firstExpression; ///< The foot of the first icon, in the grid...
    float expressionSpacing;      ///< ...and the step to the next.
    engine::Vec2 input;
    engine::Size inputSize;
    float inputFontSize;
};

const Panel kMahjongPanel{{60, 65, 68, 80}, {437, 521}, {837, 521}, {280, 130, 649, 360},
                          {315, 100},       {5, 290},   160,        {580, 585},
                          {660, 76},        30};

const Panel kLandlordPanel{{0, 0, 0, 100}, {453, 545}, {823, 545}, {323, 215, 650, 290},
                           {323, 225},     {35, 180},  140,        {512, 175},
                           {340, 44},      24};

// The expectations for one game's table. An empty ring name means that the button has no ring, and
// a rest of 0 that it stays enabled.
struct Game {
    std::string name;
    Table::Options options;
    // Whether the own phrase appears on sending, before the servers' echo comes back.
    bool showsOwnAtOnce;
    // The folder below "sound/" from which the own seat's phrases are spoken.
    std::string voice;
    // Seconds for which the chat button is disabled after an own phrase.
    Seconds rest;
    Bytes greeting; ///< "好!" as its text travels.
    Bubbles bubbles;
    // The free space between two rows of the phrase list, without the height of a row.
    float phraseGap;
    /// The pictures over the chat and the talk buttons, with the share of the chat's that shows at rest.
    std::string chatRing;
    float chatRingAtRest;
    std::string talkRing;
    Seconds talkRest; ///< After a recording.
    bool settingsHaveSwitch;
    bool buttonsClick;
    Panel panel = kMahjongPanel;
};

// GoogleTest finds this by the argument's type and prints the name in failures instead of the
// object's raw bytes.
void PrintTo(const Game& game, std::ostream* out) {
    *out << game.name;
}

// The mahjong tables have a seat at the top, then on the right, the own seat and one on the left; the tables
// of three lack the top seat.
const Places kMahjongSpeech{{50, 60}, {20, 150}, {70, 150}, {80, 150}};
const Places kMahjongVoice{{45, 30}, {40, 37}, {45, 38}, {55, 33}};
const Places kMahjongExpression{{50, 0}, {-80, 150}, {180, 150}, {180, 150}};
// Leaves out the first entry, the top seat, so view 0 is then the seat on the right. The lists for
// four must be defined above, because objects in a file are initialised in order.
const Places kThreeSeatSpeech(kMahjongSpeech.begin() + 1, kMahjongSpeech.end());
const Places kThreeSeatVoice(kMahjongVoice.begin() + 1, kMahjongVoice.end());
const Places kThreeSeatText{{0, 5}, {0, 5}, {0, 0}};

// The lists are copied when this is built, so they too must come first.
const Bubbles kBloodBattleBubbles{
    kMahjongSpeech, {{-5, 0}, {5, 0}, {5, 0}, {0, 0}}, kMahjongVoice, kMahjongExpression};
const Bubbles kDDHBubbles{
    kMahjongSpeech, {{0, -5}, {0, 5}, {0, 5}, {0, 0}}, kMahjongVoice, kMahjongExpression};
const Bubbles kThreeSuitBubbles{
    kThreeSeatSpeech, kThreeSeatText, kThreeSeatVoice, {{0, 150}, {100, 150}, {180, 150}}};
const Bubbles kTwoSuitBubbles{
    kThreeSeatSpeech, kThreeSeatText, kThreeSeatVoice, {{-80, 150}, {180, 150}, {180, 150}}};
// The landlord table's places are the screen's: the next player on the right, the own seat, the previous
// player on the left.
const Bubbles kLandlordBubbles{{{1160, 600}, {66, 33}, {100, 600}},
                               {{5, 0}, {5, 0}, {0, 0}},
                               {{30, 32}, {35, 37}, {45, 37}},
                               {{1110, 606}, {190, 310}, {166, 606}}};

class Chat : public TableTest {
protected:
    // The phrase list must be open; the row's index is also the phrase's index in the message.
    void tapPhrase(std::size_t row) { tap(*shown<engine::ListView>()->rows().at(row)); }

    // Hands the text to the game scene directly, without the panel and its input field.
    void postText(const std::string& text) {
        QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, LOCAL_CMD_CHAT_TEXT, text.data(),
                                                      text.size());
    }
};

class ChatOfEachGame : public Chat, public testing::WithParamInterface<Game> {
protected:
    void SetUp() override { sitDown(GetParam().options); }
    // The game's name keeps the pictures of the different tables apart.
    void shoot(std::string_view name) { screenshot(fmt::format("{}-{}", name, GetParam().name)); }
};

// Three bytes for the character, one for the exclamation mark and a closing zero. The landlord
// table instead sends 16-bit units, low byte first: 7D 59 is U+597D, then 21 00 and a two-byte
// zero.
const Bytes kUtf8 = hex("E5 A5 BD 21 00");
constexpr auto kPlayerChat = "GameZIRE/Images/playerchat.png";
constexpr auto kVoiceNormal = "GameZIRE/Images/voiceNormal.png";

INSTANTIATE_TEST_SUITE_P(, ChatOfEachGame,
                         testing::Values(Game{"BloodBattle", XZMJ::kTableOptions, true, "man", 0, kUtf8,
                                              kBloodBattleBubbles, 10, kPlayerChat, 100, "", 0, false, true},
                                         Game{"DDH", DDH::kTableOptions, true, "woman", 0, kUtf8, kDDHBubbles,
                                              10, kPlayerChat, 0, "", 0, false, true},
                                         Game{"ThreeSuit", TPSR::kTableOptions, false, "woman", 0, kUtf8,
                                              kThreeSuitBubbles, 0, "", 0, kVoiceNormal, 1, true, true},
                                         Game{"TwoSuit", TPTR::kTableOptions, false, "woman", 0, kUtf8,
                                              kTwoSuitBubbles, 0, "", 0, kVoiceNormal, 1, true, true},
                                         Game{"Landlord", DDZ::kTableOptions, false, "man", 3,
                                              hex("7D 59 21 00 00 00"), kLandlordBubbles, 0,
                                              "DDZ/menu_bg.png", 0, "", 0, false, false, kLandlordPanel}),
                         [](const auto& info) { return info.param.name; });

TEST_P(ChatOfEachGame, AnOwnPhraseIsSentAndSpokenOnce) {
    tap("Btn_IM");
    shoot("chat-phrases");
    // Drops the sounds of opening the panel, so that the exact comparison below sees just the
    // phrase.
    sounds.clear();
    tapPhrase(2);
    EXPECT_FALSE(shown<Table::ChatLayer>());
    // One byte of kind, two of chair and four of index, low byte first: kind 1, chair 1, phrase 2.
    // These seven bytes precede the content, which a phrase lacks.
    const Bytes message = hex("01 01 00 02 00 00 00");
    EXPECT_THAT(sent(kSubUserChat), ElementsAre(message));
    EXPECT_EQ(showsText(phrase(2)), GetParam().showsOwnAtOnce);

    receiveBytes(commands().userChat, message);
    EXPECT_TRUE(showsText(phrase(2)));
    // Exactly one sound, even where the phrase was already shown on sending. The files count from
    // 1, so phrase 2 is v3.
    EXPECT_THAT(sounds, ElementsAre("sound/" + GetParam().voice + "/v3.mp3"));

    const auto& button = *table->find<engine::Widget>("Btn_IM");
    // With a rest of 3 seconds the button is looked at after 2.8 seconds, still disabled, and
    // after 3.1, enabled again.
    advance(GetParam().rest - 0.2);
    EXPECT_EQ(button.isEnabled(), GetParam().rest == 0);
    advance(0.3);
    EXPECT_TRUE(button.isEnabled());
}

TEST_P(ChatOfEachGame, TypedTextTravelsInTheGamesEncoding) {
    tap("Btn_IM");
    tap("Button_1");
    ASSERT_TRUE(shown<Table::ChatLayer>()) << "an empty text is not sent";
    tap(*shown<engine::EditBox>());
    type("好!");
    tap("buttonExpression");
    shoot("chat-expressions");
    EXPECT_FALSE(shown<engine::ListView>());
    EXPECT_EQ(shown("Button_1") != nullptr, GetParam().options.kind != kKindLandlord);
    // The typed text must survive the change to the expressions and back. Returning also brings
    // back the send button, which the landlord panel hides on the other tab.
    tap("shortmessage");
    tap("Button_1");
    EXPECT_THAT(sent(kSubUserChat),
                ElementsAre(encode(CMD_C_UserChat{CHAT_TEXT, kOwnChair, 0, GetParam().greeting})));

    // The same bytes now arrive from another chair, which checks decoding as well as encoding.
    receiveChat({CHAT_TEXT, 0, 0, GetParam().greeting});
    ASSERT_TRUE(shown(seatNode("Bubble", 0)));
    EXPECT_TRUE(showsText("好!"));
}

TEST_P(ChatOfEachGame, EverySeatSpeaksOnTheScreen) {
    const engine::Rect screen = engine::Rect::of(table->size());
    const auto everybodySays = [&](ChatKind kind, std::string_view node) {
        for (u16 chair = 0; chair < table->GetLimits().chairs; ++chair) {
            // Where the own words appear on sending, the local message stands for that sending,
            // and the echo follows as it would at a real table.
            if (chair == kOwnChair && GetParam().showsOwnAtOnce) {
                const int command = kind == CHAT_EXPRESSION ? LOCAL_CMD_EXPRESSION : LOCAL_CMD_QUICK_SPEECH;
                QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, command, 3 + chair);
            }
            // Expressions start at number 3, so adding the chair gives a valid number for each
            // seat, from 3 to 6 at a table of four. The same numbers serve as phrase indexes.
            receiveChat({kind, chair, 3 + chair});
            advance(0.1);
            const engine::Node* const said = shown(seatNode(node, chair));
            ASSERT_TRUE(said);
            // An empty box could pass the check of its corners without anything to see.
            EXPECT_FALSE(said->size().isEmpty());
            // The lower left and upper right corners lie on the screen, so the whole upright box
            // does.
            EXPECT_TRUE(screen.contains(said->screenBox().origin()) &&
                        screen.contains(said->screenBox().at(engine::anchor::kTopRight)));
        }
        shoot(node);
    };
    everybodySays(CHAT_QUICK_SPEECH, "Bubble");
    everybodySays(CHAT_EXPRESSION, "Expression");
}

TEST_P(ChatOfEachGame, EachSeatsBubblesStandInTheirPlaces) {
    auto& talk = *shown<Table::UserTalk>();
    const Bubbles& places = GetParam().bubbles;
    // Stops before the loop if the lists do not fit the table, as the loop indexes them by view
    // seat.
    ASSERT_EQ(places.speech.size(), table->GetLimits().chairs);
    for (u16 view = 0; view < places.speech.size(); ++view) {
        SCOPED_TRACE(fmt::format("view {}", view));
        const engine::Vec2 seat = table->GetSeatOrigin(view);
        const engine::Node& bubble = *table->find(fmt::format("Bubble{}", view));
        talk.UserSpeekText(view, "好", seat);
        EXPECT_EQ(bubble.position(), seat + places.speech[view]);
        // The label is found by its type among the bubble's children, and the search must succeed
        // before its result is used.
        const auto text = std::ranges::find_if(bubble.children(), [](const auto& child) {
            return dynamic_cast<engine::Label*>(child.get()) != nullptr;
        });
        ASSERT_NE(text, bubble.children().end());
        // The expected offset counts from the bubble's middle while the position counts from its
        // corner, hence the subtraction. The bubble's size may change with the text.
        EXPECT_EQ((*text)->position() - bubble.size().center(), places.text[view]);

        talk.DisplayUserVoice(view, true, seat);
        EXPECT_EQ(bubble.position(), seat + places.speech[view]);
        EXPECT_EQ(table->find(fmt::format("VoiceMark{}", view))->position(), places.voice[view]);
        // Ends the voice display before the expression takes its turn at the same seat.
        talk.DisplayUserVoice(view, false, seat);

        talk.UserSpeekExpression(view, 3, seat);
        EXPECT_EQ(table->find(fmt::format("Expression{}", view))->position(), seat + places.expression[view]);
    }
}

TEST_P(ChatOfEachGame, ThePanelIsLaidOutAsTheGameHasIt) {
    const Panel& panel = GetParam().panel;
    tap("Btn_IM");
    EXPECT_EQ(shown<Table::ChatLayer>()->layerColor(), panel.veil);
    EXPECT_EQ(shown("shortmessage")->position(), panel.phraseTab);
    EXPECT_EQ(shown("buttonExpression")->position(), panel.expressionTab);
    const engine::Node& phrases = *shown<engine::ListView>();
    EXPECT_EQ(phrases.position(), panel.phraseList.origin());
    EXPECT_EQ(phrases.size(), panel.phraseList.size());
    const engine::Node& input = *shown<engine::EditBox>();
    EXPECT_EQ(input.position(), panel.input);
    EXPECT_EQ(input.size(), panel.inputSize);
    const engine::Label* typed = nullptr;
    // The label may lie at any depth in the field, so the search goes down through all children
    // and keeps the first one found. It is a std::function because a lambda cannot call itself by
    // name.
    const std::function<void(const engine::Node&)> findText = [&](const engine::Node& node) {
        for (const auto& child : node.children()) {
            typed = typed ? typed : dynamic_cast<const engine::Label*>(child.get());
            findText(*child);
        }
    };
    findText(input);
    ASSERT_TRUE(typed);
    EXPECT_FLOAT_EQ(typed->style().size, panel.inputFontSize);

    tap("buttonExpression");
    const engine::Node& grid = *shown<Table::ChatExpression>();
    EXPECT_EQ(grid.position(), panel.grid);
    // Icons carry their expression number as tag. The first is 3, so the distance from 3 to 4 is
    // the step between neighbours.
    const engine::Node& first = *grid.childWithTag(3);
    EXPECT_EQ(first.position(), panel.firstExpression);
    EXPECT_FLOAT_EQ(grid.childWithTag(4)->position().x - first.position().x, panel.expressionSpacing);
}

TEST_P(ChatOfEachGame, ItsButtonsWearTheGamesRingsAndRests) {
    // The ring is the button's child with tag 1. The result is null if that child is of another
    // type.
    const auto ring = [&](std::string_view button) {
        return dynamic_cast<engine::RadialProgress*>(table->find(button)->childWithTag(1));
    };
    // The ring must exist exactly when the game names a picture for it; a ring too many fails as
    // well.
    ASSERT_EQ(ring("Btn_IM") != nullptr, !GetParam().chatRing.empty());
    if (ring("Btn_IM")) {
        EXPECT_EQ(ring("Btn_IM")->pictureName(), GetParam().chatRing);
        EXPECT_FLOAT_EQ(ring("Btn_IM")->percent(), GetParam().chatRingAtRest);
    }
    ASSERT_EQ(ring("Btn_Chat") != nullptr, !GetParam().talkRing.empty());
    if (ring("Btn_Chat")) {
        EXPECT_EQ(ring("Btn_Chat")->pictureName(), GetParam().talkRing);
    }

    tap("Btn_IM");
    const auto& rows = shown<engine::ListView>()->rows();
    ASSERT_GE(rows.size(), 2U);
    // The distance between the rows' positions less one row's height. The absolute value makes the
    // direction in which rows are stacked irrelevant.
    EXPECT_FLOAT_EQ(std::abs(rows[0]->position().y - rows[1]->position().y) - rows[0]->size().height,
                    GetParam().phraseGap);
    pressKey(engine::Key::Back);

    const auto& talk = *table->find<engine::Widget>("Btn_Chat");
    // Holds the button for 1.5 seconds to make a recording. With a rest of 1 second it is disabled
    // 0.1 seconds after the release and enabled at 1.1.
    engine::input().touchDown(talk.position());
    advance(1.5);
    engine::input().touchUp(talk.position());
    advance(0.1);
    EXPECT_EQ(talk.isEnabled(), GetParam().talkRest == 0);
    advance(GetParam().talkRest);
    EXPECT_TRUE(talk.isEnabled());

    sounds.clear();
    tap("Btn_Set");
    // The space is part of the name that is looked up.
    EXPECT_EQ(shown("Btn_ Switch") != nullptr, GetParam().settingsHaveSwitch);
    EXPECT_EQ(sounds == std::vector<std::string>{"sound/ui_click.mp3"}, GetParam().buttonsClick);
}

TEST_F(Chat, TheFirstExpressionIsNumberThreeAndThePanelClosesWithoutAChoiceToo) {
    sitDown(XZMJ::kTableOptions);
    tap("Btn_IM");
    tap("buttonExpression");
    // The grid stands at 315, 100 and the first icon's foot at 5, 290 in it, which makes 320, 390.
    // The tap lands 50 above the foot.
    tapAt({320, 440});
    EXPECT_THAT(sent(kSubUserChat), ElementsAre(hex("02 01 00 03 00 00 00")));
    EXPECT_THAT(sounds, Contains("sound/ui_click.mp3"));

    tap("Btn_IM");
    // This point lies at the height of the tabs, between the two, so it chooses nothing and leaves
    // the panel open. The next tap, left of the phrase list, closes it.
    tapAt({640, 521});
    ASSERT_TRUE(shown<Table::ChatLayer>());
    tapAt({100, 360});
    EXPECT_FALSE(shown<Table::ChatLayer>());
    tap("Btn_IM");
    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<Table::ChatLayer>());
    // The earlier check has already taken the first message, so this sees just what came after it.
    EXPECT_THAT(sent(kSubUserChat), IsEmpty());
}

TEST_F(Chat, TheFieldTakesTheClipboardAndTheReturnKeySends) {
    sitDown(XZMJ::kTableOptions);
    tap("Btn_IM");
    pressKey(engine::Key::Enter);
    ASSERT_TRUE(shown<Table::ChatLayer>()) << "an empty text is not sent";
    tap(*shown<engine::EditBox>());
    engine::instance().setClipboardText("快点");
    // Pasting adds to what is in the field: the first paste, the typed character and the second
    // paste must follow one another. Nothing travels until the return key.
    pressKey(engine::Key::Paste);
    type("呀");
    pressKey(engine::Key::Paste);
    EXPECT_EQ(shown<engine::EditBox>()->text(), "快点呀快点");
    EXPECT_THAT(sent(kSubUserChat), IsEmpty());

    pressKey(engine::Key::Enter);
    EXPECT_FALSE(shown<Table::ChatLayer>());
    EXPECT_THAT(sent(kSubUserChat), SizeIs(1));
    EXPECT_TRUE(showsText("快点呀快点"));
}

TEST_F(Chat, ALongTextIsCutAtACharacterAndStaysOnTheScreen) {
    sitDown(XZMJ::kTableOptions);
    // The single byte in front shifts the three-byte characters, so that they end at bytes 4, 7
    // and so on.
    std::string text = "a";
    while (text.size() < 300) {
        text += "胡";
    }
    postText(text);
    // Seven bytes of head, the "a", 84 whole characters and a closing zero. The text ends at byte
    // 253; an 85th character would end at 256.
    EXPECT_EQ(sent(kSubUserChat).at(0).size(), 7U + 1 + 84 * 3 + 1);

    // Here the uncut text goes to the bubble, which must still keep its right edge on the table.
    shown<Table::UserTalk>()->UserSpeekText(2, text, {590, 35});
    EXPECT_LE(shown("Bubble2")->screenBox().right(), table->size().width);
}

TEST_F(Chat, TheLandlordTableCutsATextTo255UnitsAndRestsLongerAfterIt) {
    sitDown(DDZ::kTableOptions);
    postText(std::string(300, 'a'));
    // Seven bytes of head and 256 units of two bytes, the closing zero among them: 7 + 512 = 519.
    EXPECT_EQ(sent(kSubUserChat).at(0).size(), 519U);
    // A phrase rests this table's button for 3 seconds, a text for about 5: the button refuses at
    // 4.8 and works again after 0.3 more.
    advance(4.8);
    tap("Btn_IM");
    EXPECT_FALSE(shown<Table::ChatLayer>());
    advance(0.3);
    tap("Btn_IM");
    EXPECT_TRUE(shown<Table::ChatLayer>());
}

TEST_F(Chat, WhatASeatSaysReplacesWhatItSaidAndHasItsOwnTime) {
    sitDown(XZMJ::kTableOptions);
    receiveChat({CHAT_QUICK_SPEECH, 0, 0});
    advance(4);
    receiveChat({CHAT_QUICK_SPEECH, 0, 1});
    // By now 8.9 seconds have passed since the first phrase but 4.9 since the second. The first
    // one's time must not end the second, which goes after 5 seconds of its own.
    advance(4.9);
    EXPECT_TRUE(showsText(phrase(1)));
    advance(0.2);
    EXPECT_FALSE(shown(seatNode("Bubble", 0)));

    receiveChat({CHAT_QUICK_SPEECH, 0, 0});
    // The expression takes the place of the phrase and has a shorter time, ending between 2.9 and
    // 3.1 seconds.
    receiveChat({CHAT_EXPRESSION, 0, 17});
    EXPECT_FALSE(shown(seatNode("Bubble", 0)));
    advance(2.9);
    EXPECT_TRUE(shown(seatNode("Expression", 0)));
    advance(0.2);
    EXPECT_FALSE(shown(seatNode("Expression", 0)));

    receiveChat({CHAT_VOICE, 0, 0, {1}});
    // A voice mark has no such time limit; it stays as long as the clip runs.
    advance(20);
    EXPECT_TRUE(shown(seatNode("VoiceMark", 0)));
    receiveChat({CHAT_QUICK_SPEECH, 0, 0});
    phone.endClip();
    advance(1);
    EXPECT_TRUE(showsText(phrase(0))) << "the end of the clip does not take the text away";
}

TEST_F(Chat, NumbersAndChairsThatDoNotExistAreIgnored) {
    sitDown(DDZ::kTableOptions, 2);
    // One whole unit, "A", then half a unit and no closing zero. The half is dropped.
    receiveChat({CHAT_TEXT, 0, 0, hex("41 00 42")});
    // The size of the list is the first index past its end, and one more than the last
    // expression's number likewise does not exist.
    const auto noSuchPhrase = static_cast<i32>(CGlobalOption::GetInstance()->getQuickSpeechList().size());
    const i32 noSuchExpression = Table::ListExpressions().back().number + 1;
    const std::vector<CMD_S_UserChat> ignored{{CHAT_QUICK_SPEECH, 0, -1},
                                              {CHAT_QUICK_SPEECH, 0, noSuchPhrase},
                                              {CHAT_EXPRESSION, 0, -1},
                                              {CHAT_EXPRESSION, 0, 0},
                                              {CHAT_EXPRESSION, 0, 2},
                                              {CHAT_EXPRESSION, 0, noSuchExpression},
                                              {CHAT_QUICK_SPEECH, 2, 0},
                                              {CHAT_QUICK_SPEECH, 3, 0},
                                              {CHAT_VOICE, kNoChair, 0, {1}},
                                              {CHAT_VOICE, 0, 0},
                                              {ChatKind{9}, 0, 0}};
    for (const CMD_S_UserChat& chat : ignored) {
        receiveChat(chat);
    }
    advance(0.5);
    // The text from chair 0 still stands, although a valid message from that chair would have
    // replaced it.
    EXPECT_TRUE(showsText("A"));
    EXPECT_THAT(sounds, IsEmpty());
    EXPECT_THAT(phone.played, IsEmpty());
    EXPECT_THAT(takeMessageBoxes(), IsEmpty());

    const auto refused = expectAssertion("OnSubUserChat");
    // Six bytes are one short of the head, so the message is refused as malformed, with an
    // assertion and a message box, rather than quietly ignored like the ones above.
    receiveBytes(commands().userChat, hex("01 00 00 00 00 00"));
    EXPECT_THAT(takeMessageBoxes(), ElementsAre(testing::StartsWith("net work error")));
}

} // namespace
} // namespace test
