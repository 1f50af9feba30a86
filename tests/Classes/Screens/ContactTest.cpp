/*
 * Opens the contact dialog from the lobby and checks how it closes and which replies it believes.
 * The first test takes the text from the service, while the second shuts the servers down and
 * posts replies as local messages, so that it can choose the command and the JSON.
 */
#include "Classes/Screens/AddDiamond.h"
#include "Classes/WebService/QDHttpRequest.h"
#include "core/message/QDMessageMGT.h"
#include "tests/support/client/ClientTest.h"

#include <gmock/gmock.h>

namespace test {
namespace {

class Contact : public ClientTest {
protected:
    void SetUp() override { enterLobby(); }

    void open() {
        tap("Button_1");
        awaitWeb();
    }

    // Takes the way of a finished HTTP request but leaves out the web. `command` says which
    // question the reply belongs to.
    void reply(int command, const std::string& text) {
        QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_ADD_DIAMOND, LOCAL_CMD_HTTP_REPLY,
                                                      QDHttp::ReplyMessage{command, true, text});
        awaitWeb();
    }
};

TEST_F(Contact, ShowsTheServicesTextUntilAButtonOrATouchOutside) {
    const std::vector<std::function<void()>> ways{[&] { tap("Btn_Queding"); }, [&] { tap("Btn_Close"); },
                                                  [&] {
                                                      tapAt({60, 360});
                                                  }};
    for (const auto& leave : ways) {
        open();
        screenshot("contact");
        // Neither a touch on the text nor the Back key may close the dialog, so the text is still
        // there afterwards.
        tap("Text_Content");
        pressKey(engine::Key::Back);
        EXPECT_THAT(textOf("Text_Content"), testing::HasSubstr("请联系开服的朋友"));
        leave();
        EXPECT_FALSE(shown<AddDiamond>());
    }
}

TEST_F(Contact, TakesOnlyATextThatAnswersItsQuestion) {
    advance(2); // the lobby is done with the logon server
    // Without servers the question that the dialog asks on opening fails, and the box says so. The
    // text stays empty for the replies below.
    servers.reset();
    open();
    EXPECT_EQ(confirmMessageBox(), "处理结果发生异常，请稍后再试！");

    reply(1, R"({"success":"no","msg":"稍后再来","MedalBuy":"a"})");
    EXPECT_EQ(confirmMessageBox(), "稍后再来");
    // The content is right, but command 2 is not the question that was asked, so the text stays
    // empty.
    reply(2, R"({"success":"success","MedalBuy":"b"})");
    EXPECT_EQ(textOf("Text_Content"), "");
    for (const char* text : {R"({"success":"success","MedalBuy":7})", R"({"success":1,"msg":[]})", "[]"}) {
        reply(1, text);
        // The two texts are joined, so one comparison shows that a wrong type brings up neither a
        // text nor a box.
        EXPECT_EQ(textOf("Text_Content") + messageBoxText(), "") << text;
    }
    reply(1, R"({"success":"success","MedalBuy":"c"})");
    EXPECT_EQ(textOf("Text_Content"), "c");
}

} // namespace
} // namespace test
