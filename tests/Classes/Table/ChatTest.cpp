#include "Classes/Global/GlobalOption.h"
#include "Classes/Table/ChatLayer.h"
#include "Classes/Table/UserTalk.h"
#include "core/message/QDMessageMGT.h"
#include "tests/Classes/Table/TableTest.h"
#include "tests/support/Hex.h"

namespace test {
namespace {

using namespace protocol;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string& phrase(std::size_t index) {
    return CGlobalOption::GetInstance()->getQuickSpeechList().at(index);
}

struct Game {
    std::string name;
    Table::Options options;
    bool showsOwnAtOnce;
    std::string voice;
    Seconds rest;
    Bytes greeting; ///< "好!" as its text travels.
};

class Chat : public TableTest {
protected:
    void tapPhrase(std::size_t row) { tap(*shown<engine::ListView>()->rows().at(row)); }

    void postText(const std::string& text) {
        QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, LOCAL_CMD_CHAT_TEXT, text.data(),
                                                      text.size());
    }
};

class ChatOfEachGame : public Chat, public testing::WithParamInterface<Game> {
protected:
    void SetUp() override { sitDown(GetParam().options); }
    void shoot(std::string_view name) { screenshot(fmt::format("{}-{}", name, GetParam().name)); }
};

const Bytes kUtf8 = hex("E5 A5 BD 21 00");

INSTANTIATE_TEST_SUITE_P(, ChatOfEachGame,
                         testing::Values(Game{"BloodBattle", XZMJ::kTableOptions, true, "man", 0, kUtf8},
                                         Game{"DDH", DDH::kTableOptions, true, "woman", 0, kUtf8},
                                         Game{"ThreeSuit", TPSR::kTableOptions, false, "woman", 0, kUtf8},
                                         Game{"TwoSuit", TPTR::kTableOptions, false, "woman", 0, kUtf8},
                                         Game{"Landlord", DDZ::kTableOptions, false, "man", 3,
                                              hex("7D 59 21 00 00 00")}),
                         [](const auto& info) { return info.param.name; });

TEST_P(ChatOfEachGame, AnOwnPhraseIsSentAndSpokenOnce) {
    tap("Btn_IM");
    shoot("chat-phrases");
    sounds.clear();
    tapPhrase(2);
    EXPECT_FALSE(shown<Table::ChatLayer>());
    const Bytes message = hex("01 01 00 02 00 00 00");
    EXPECT_THAT(sent(kSubUserChat), ElementsAre(message));
    EXPECT_EQ(showsText(phrase(2)), GetParam().showsOwnAtOnce);

    receiveBytes(commands().userChat, message);
    EXPECT_TRUE(showsText(phrase(2)));
    EXPECT_THAT(sounds, ElementsAre("sound/" + GetParam().voice + "/v3.mp3"));

    const auto& button = *table->find<engine::Widget>("Btn_IM");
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
    tap("shortmessage");
    tap("Button_1");
    EXPECT_THAT(sent(kSubUserChat),
                ElementsAre(encode(CMD_C_UserChat{CHAT_TEXT, kOwnChair, 0, GetParam().greeting})));

    receiveChat({CHAT_TEXT, 0, 0, GetParam().greeting});
    ASSERT_TRUE(shown(seatNode("Bubble", 0)));
    EXPECT_TRUE(showsText("好!"));
}

TEST_P(ChatOfEachGame, EverySeatSpeaksOnTheScreen) {
    const engine::Rect screen = engine::Rect::of(table->size());
    const auto everybodySays = [&](ChatKind kind, std::string_view node) {
        for (u16 chair = 0; chair < table->GetLimits().chairs; ++chair) {
            if (chair == kOwnChair && GetParam().showsOwnAtOnce) {
                const int command = kind == CHAT_EXPRESSION ? LOCAL_CMD_EXPRESSION : LOCAL_CMD_QUICK_SPEECH;
                QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, command, 3 + chair);
            }
            receiveChat({kind, chair, 3 + chair});
            advance(0.1);
            const engine::Node* const said = shown(seatNode(node, chair));
            ASSERT_TRUE(said);
            EXPECT_FALSE(said->size().isEmpty());
            EXPECT_TRUE(screen.contains(said->screenBox().origin()) &&
                        screen.contains(said->screenBox().at(engine::anchor::kTopRight)));
        }
        shoot(node);
    };
    everybodySays(CHAT_QUICK_SPEECH, "Bubble");
    everybodySays(CHAT_EXPRESSION, "Expression");
}

TEST_F(Chat, TheFirstExpressionIsNumberThreeAndThePanelClosesWithoutAChoiceToo) {
    sitDown(XZMJ::kTableOptions);
    tap("Btn_IM");
    tap("buttonExpression");
    tapAt({320, 440});
    EXPECT_THAT(sent(kSubUserChat), ElementsAre(hex("02 01 00 03 00 00 00")));
    EXPECT_THAT(sounds, Contains("sound/ui_click.mp3"));

    tap("Btn_IM");
    tapAt({640, 521});
    ASSERT_TRUE(shown<Table::ChatLayer>());
    tapAt({100, 360});
    EXPECT_FALSE(shown<Table::ChatLayer>());
    tap("Btn_IM");
    pressKey(engine::Key::Back);
    EXPECT_FALSE(shown<Table::ChatLayer>());
    EXPECT_THAT(sent(kSubUserChat), IsEmpty());
}

TEST_F(Chat, ALongTextIsCutAtACharacterAndStaysOnTheScreen) {
    sitDown(XZMJ::kTableOptions);
    std::string text = "a";
    while (text.size() < 300) {
        text += "胡";
    }
    postText(text);
    EXPECT_EQ(sent(kSubUserChat).at(0).size(), 7U + 1 + 84 * 3 + 1);

    shown<Table::UserTalk>()->UserSpeekText(2, text, {590, 35});
    EXPECT_LE(shown("Bubble2")->screenBox().right(), table->size().width);
}

TEST_F(Chat, TheLandlordTableCutsATextTo255UnitsAndRestsLongerAfterIt) {
    sitDown(DDZ::kTableOptions);
    postText(std::string(300, 'a'));
    EXPECT_EQ(sent(kSubUserChat).at(0).size(), 519U);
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
    advance(4.9);
    EXPECT_TRUE(showsText(phrase(1)));
    advance(0.2);
    EXPECT_FALSE(shown(seatNode("Bubble", 0)));

    receiveChat({CHAT_QUICK_SPEECH, 0, 0});
    receiveChat({CHAT_EXPRESSION, 0, 17});
    EXPECT_FALSE(shown(seatNode("Bubble", 0)));
    advance(2.9);
    EXPECT_TRUE(shown(seatNode("Expression", 0)));
    advance(0.2);
    EXPECT_FALSE(shown(seatNode("Expression", 0)));

    receiveChat({CHAT_VOICE, 0, 0, {1}});
    advance(20);
    EXPECT_TRUE(shown(seatNode("VoiceMark", 0)));
    receiveChat({CHAT_QUICK_SPEECH, 0, 0});
    phone.endClip();
    advance(1);
    EXPECT_TRUE(showsText(phrase(0))) << "the end of the clip does not take the text away";
}

TEST_F(Chat, NumbersAndChairsThatDoNotExistAreIgnored) {
    sitDown(DDZ::kTableOptions, 2);
    receiveChat({CHAT_TEXT, 0, 0, hex("41 00 42")});
    const std::vector<CMD_S_UserChat> ignored{
        {CHAT_QUICK_SPEECH, 0, -1}, {CHAT_QUICK_SPEECH, 0, 9}, {CHAT_EXPRESSION, 0, -1},
        {CHAT_EXPRESSION, 0, 0},    {CHAT_EXPRESSION, 0, 2},   {CHAT_EXPRESSION, 0, 18},
        {CHAT_QUICK_SPEECH, 2, 0},  {CHAT_QUICK_SPEECH, 3, 0}, {CHAT_VOICE, kNoChair, 0, {1}},
        {CHAT_VOICE, 0, 0},         {ChatKind{9}, 0, 0}};
    for (const CMD_S_UserChat& chat : ignored) {
        receiveChat(chat);
    }
    advance(0.5);
    EXPECT_TRUE(showsText("A"));
    EXPECT_THAT(sounds, IsEmpty());
    EXPECT_THAT(phone.played, IsEmpty());
    EXPECT_THAT(takeMessageBoxes(), IsEmpty());

    const auto refused = expectAssertion("OnSubUserChat");
    receiveBytes(commands().userChat, hex("01 00 00 00 00 00"));
    EXPECT_THAT(takeMessageBoxes(), ElementsAre(testing::StartsWith("net work error")));
}

} // namespace
} // namespace test
