#include "Classes/Global/GlobalOption.h"
#include "Classes/WebService/HttpReqDef.h"
#include "Classes/WebService/QDImagicDownManager.h"
#include "Classes/WebService/QDWebServicceHeader.h"
#include "Classes/WebService/WebQuery.h"
#include "QDCore/QDTools.h"
#include "core/ui/QDDictionary.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Files.h"
#include "protocol/Web.h"
#include "tests/support/Hex.h"
#include "tests/support/platform/WebTest.h"

#include <gmock/gmock.h>

#include <set>

using engine::create;
using engine::Sprite;
using protocol::kFormPath;
using protocol::kSoapPath;
using test::Lines;
using testing::HasSubstr;

namespace {

struct WebService : test::WebTest {
    WebService() {
        service.SetWebServiceAddr(url());
        CGlobalOption::GetInstance()->SetWebServiceUrl(url());
    }

    void ask(WebQuery& query, const std::string& name) {
        query.AskForText(
            "", [this, name](const std::string&) { heard.push_back(name); },
            [this, name] { heard.push_back(name + " failed"); });
    }

    QDWebServiceReq& service = *QDWebServiceReq::GetInstance();
    Lines heard;
};

TEST_F(WebService, AFormIsSignedOnceAndItsReplyParsed) {
    QDWebServicceHeader header;
    header.SetReqFunction("Ask");
    header.AddParamenters("Z", 7);
    header.AddParamenters("A", "x");
    answer(kFormPath, R"({"data": "yes"})");
    service.sendRequestDocument(
        header.ToString(), [&](const QDJson& reply) { heard.push_back(reply["data"].asString().value()); },
        {});
    settle();

    const std::string form = R"(method=Ask&param={"Z":7,"A":"x"})";
    EXPECT_EQ(takeRequests().at(0).body,
              form + "&sign=" + QDTools::md5Hex(QDTools::md5Hex(form) + protocol::settings().signKey));
    EXPECT_EQ(heard, Lines{"yes"});
    EXPECT_EQ(header.ToString(), "");
}

TEST_F(WebService, OnlyARequestWithoutAnyResponseIsSentAgainAndOnlyOnce) {
    const auto codeOfFailure = [&] {
        std::vector<int> codes;
        service.sendRequestDocument(
            "", [](const QDJson&) { ADD_FAILURE(); },
            [&](const std::string&, int code) { codes.push_back(code); });
        settle();
        return codes;
    };
    answer(kFormPath, "{}", 500);
    EXPECT_EQ(codeOfFailure(), std::vector{500});
    answer(kFormPath, "<html>");
    EXPECT_EQ(codeOfFailure(), std::vector{QDWebServiceReq::kNotJson});
    EXPECT_EQ(takeRequests().size(), 2u);

    const test::ExpectedLog resends("re request again!");
    service.SetWebServiceAddr("http://127.0.0.1:1");
    EXPECT_EQ(codeOfFailure(), std::vector{-1});
    EXPECT_EQ(resends.count(), 1);
}

TEST_F(WebService, AQueryHearsOnlyItsLatestReplyAndAlwaysEndsTheLoading) {
    answer(kFormPath, "reply");
    std::optional<WebQuery> query(std::in_place);
    ask(*query, "first tab");
    ask(*query, "second tab");
    EXPECT_TRUE(isLoading());
    settle();
    EXPECT_FALSE(isLoading() || query->IsWaiting());

    answer(kFormPath, "", 500);
    ask(*query, "page");
    settle();
    EXPECT_FALSE(isLoading());
    EXPECT_EQ(takeMessageBoxes(), Lines{lookUp("@replyDamaged")});

    ask(*query, "closed");
    query.reset();
    EXPECT_FALSE(isLoading());
    settle();
    EXPECT_EQ(heard, (Lines{"second tab", "page failed"}));
}

TEST_F(WebService, ASoapCallIsSignedAndAnsweredWithTheFirstInnermostText) {
    test::Inbox dialog(LOCAL_KEY_ADD_DIAMOND);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<a><b><c>&lt;</c><d>2</d></b></a>", "05 00*3 01 00*3 01 00*3 3c"},
        {"<a>text</a>", "05 00*3 00*4 01 00*3"},
        {"<a>", "05 00*3 0f 00*3 00*4 78 6d 6c 20 70 61 72 73 65 20 65 72 72 6f 72"}};
    for (const auto& [xml, reply] : cases) {
        answer(kSoapPath, xml);
        QDHttp::HttpReqDef().SendQDHttpRequest(LOCAL_KEY_ADD_DIAMOND, 5, "GetContact");
        settle();
        EXPECT_THAT(std::exchange(dialog.messages, {}),
                    testing::ElementsAre(test::Inbox::Message(LOCAL_CMD_HTTP_REPLY, test::hex(reply))));
    }
    const httplib::Request request = takeRequests().at(0);
    EXPECT_EQ(request.get_header_value("SOAPAction"), protocol::settings().soapNamespace + "GetWay");
    EXPECT_THAT(
        request.body,
        HasSubstr("<method>QDPublicFunction</method>\n<param>Function:GetContact,</param>\n<sign>" +
                  QDTools::md5Hex("QDPublicFunctionFunction:GetContact," + protocol::settings().signKey)));

    // Nobody is left to hear this one.
    QDHttp::HttpReqDef().SendQDHttpRequest(LOCAL_KEY_HALL_SCENE, 5, "GetContact");
    settle();
}

TEST_F(WebService, AStoredProcedureIsCalledByItsDatabaseAndName) {
    QDHttp::HttpReqDef().SendHttpRequest(2, "Top", LOCAL_KEY_ADD_DIAMOND, 5);
    settle();
    EXPECT_THAT(takeRequests().at(0).body,
                HasSubstr("<method>publicservice</method>\n<param>DataBase:2,ProcedureName:Top,</param>"));
}

TEST_F(WebService, AFaceIsUploadedAsAFormFile) {
    answer("/face", R"({"data": "stored"})");
    service.sendFileURLHeadImgaic(url() + "/face", writeFile("face.jpg", "pixels"), [&](const QDJson& reply) {
        heard.push_back(reply["data"].asString().value());
    });
    settle();
    const httplib::MultipartFormData file = takeRequests().at(0).get_file_value("img");
    EXPECT_EQ(file.content, "pixels");
    EXPECT_EQ(file.content_type, "image/jpeg");
    EXPECT_EQ(heard, Lines{"stored"});
}

TEST_F(WebService, ASoapReplyThatIsNoSuccessIsExplained) {
    const std::vector<std::tuple<std::string, bool, Lines>> cases{
        {R"({"success": "success"})", true, {}},
        {R"({"success": "no", "msg": "closed"})", false, {"closed"}},
        {R"({"success": true, "msg": 3})", false, {}},
        {"xml parse error", false, {"处理结果发生异常，请稍后再试！"}}};
    QDJson document;
    for (const auto& [text, success, boxes] : cases) {
        EXPECT_EQ(QDHttp::IsSuccessReadEx(document, protocol::encode(QDHttp::ReplyMessage{1, 1, text})),
                  success);
        EXPECT_EQ(takeMessageBoxes(), boxes) << text;
    }
    const auto refusal = test::expectAssertion();
    EXPECT_FALSE(QDHttp::IsSuccessReadEx(document, test::hex("00*4 09 00*3 01 00*3 7b 7d")));
}

struct Avatars : WebService {
    /// The picture's width tells it from the others.
    void offer(const std::string& path, int width) {
        const std::string file = engine::files().writablePath("offered.png");
        engine::Image(width, 1, engine::kWhite).save(file);
        answer(path, engine::files().readText(file).value());
    }

    engine::Ref<Sprite> asking(const std::string& address, u32 userId = 1) {
        auto sprite = create<Sprite>();
        sprite->setSize({64, 64});
        cache.addDown(sprite.get(), address, userId);
        return sprite;
    }

    QDImagicDownManager& cache = *QDImagicDownManager::GetInstance();
};

TEST_F(Avatars, EachUrlIsDownloadedOnceAndStoredForEveryUserWhoHasIt) {
    offer("/1", 1);
    offer("/12", 12);
    offer("/21", 21);
    const std::vector sprites{asking("/12"), asking("/1", 2), asking(url() + "/12", 3), asking("/21", 4)};
    settle();
    EXPECT_EQ(takeRequests().size(), 3u);
    const std::vector<float> widths{12, 1, 12, 21};
    for (std::size_t index = 0; index < sprites.size(); ++index) {
        EXPECT_EQ(sprites[index]->picture().size.width, widths[index]);
        EXPECT_EQ(sprites[index]->size().width, 64);
    }
    EXPECT_EQ(asking("/12", 3)->pictureName(), QDImagicDownManager::GetImageName("/12", 3));
    asking("");
    settle();
    EXPECT_EQ(takeRequests().size(), 0u);
}

TEST_F(Avatars, TheFileIsNamedByTheUserAndTheSignedSumOfTheUrl) {
    EXPECT_EQ(QDImagicDownManager::GetImageName("https://\xff", 7),
              engine::files().writablePath("7Idex714.png"));
    EXPECT_EQ(QDImagicDownManager::GetImageName("", 7), "");
}

TEST_F(Avatars, ASeatThatHasChangedHandsDoesNotGetItsFormerAvatar) {
    offer("/new", 2);
    asking("/new", 2);
    settle();
    offer("/old", 1);
    const auto seat = asking("/old", 1);
    cache.addDown(seat.get(), "/new", 2);
    settle();
    EXPECT_EQ(seat->picture().size.width, 2);
}

TEST_F(Avatars, OnlySoManyAreOnTheirWayAtOnce) {
    std::set<std::string> asked;
    const auto takeAsked = [&] {
        settle();
        for (const httplib::Request& request : takeRequests()) {
            asked.insert(request.path);
        }
    };
    // A few at a time, which the stand-in web service keeps up with.
    std::vector<engine::Ref<Sprite>> sprites;
    for (std::size_t user = 0; user < 2 * QDImagicDownManager::kMostDownloads; ++user) {
        sprites.push_back(asking(fmt::format("/silence{}", user)));
        if (user % 8 == 7) {
            takeAsked();
        }
    }
    EXPECT_EQ(asked.size(), QDImagicDownManager::kMostDownloads);
    advance(21);
    asking("/late");
    takeAsked();
    EXPECT_TRUE(asked.contains("/late")) << "the silent ones have made room";
}

TEST_F(Avatars, NodesAreLetGoAfterRubbishAtOnceAndAfterSilenceInTwentySeconds) {
    answer("/rubbish", "no picture");
    const auto rubbish = asking("/rubbish");
    const auto silence = asking("/silence");
    settle();
    EXPECT_EQ(rubbish.use_count(), 1);
    EXPECT_FALSE(rubbish->picture() ||
                 engine::files().exists(QDImagicDownManager::GetImageName("/rubbish", 1)));
    advance(18);
    EXPECT_EQ(silence.use_count(), 2);
    advance(1);
    EXPECT_EQ(silence.use_count(), 1);
}

} // namespace
