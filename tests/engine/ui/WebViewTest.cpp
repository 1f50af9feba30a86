/*
 * Feeds a WebView from local files and from an HTTP server inside the test, then judges it by its
 * text and by single pixels of a small capture. Remote content takes turns: a request has to
 * finish, then a frame has to run before the view shows it, and an attachment may ask for more.
 * The settle helpers repeat that turn, so tests of remote pages call one of them between loading
 * and checking.
 */
#include "engine/ui/WebView.h"

#include "engine/gfx/Image.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Input.h"
#include "engine/storage/Files.h"
#include "tests/support/FrameTime.h"
#include "tests/support/Serving.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::HasSubstr;

namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

// The view is as large as the screen and anchored at its lower left corner. The constructor body
// can use the view and the picture path because members are initialized before it runs.
struct WebViews : test::EngineTest {
    WebViews() {
        view->setAnchor(anchor::kBottomLeft);
        EXPECT_TRUE(Image(2, 2, kBlue).save(bluePicture));
    }

    void serve(const std::string& path, const std::string& body) {
        // The handler runs long after serve has returned, so it holds its own copy of the body.
        server.Get(path, [body](const httplib::Request&, httplib::Response& out) { out.body = body; });
    }

    std::string url(const std::string& path) {
        // The server is put to work at the first request for an address, and later calls reuse the
        // same host.
        if (!serving) {
            serving.emplace(server);
        }
        return "http://" + serving->host() + path;
    }

    /// Lets a page arrive, then its style sheets, then theirs.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(http().waitUntilIdle());
            step();
        }
    }

    /// Like settle, and fails when a frame keeps the thread busy for a second or longer.
    void settleInTime() {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(http().waitUntilIdle());
            // The clock starts after the wait, so time spent on the network does not count against
            // the frame.
            const test::FrameTime frame;
            step();
            EXPECT_LT(frame.busyFor(), std::chrono::seconds(1)) << "round " << round;
        }
    }

    /// On a screen of a tenth the size.
    Color pixel(int x, int y) const { return instance().capture({128, 72}).at(x, y); }

    WebView* view = show(create<WebView>(Size{1280, 720}));
    std::string bluePicture = files().writablePath("blue.png");
    // Declared before serving, which refers to it and therefore has to be destroyed first.
    httplib::Server server;
    std::optional<test::Serving> serving;
};

TEST_F(WebViews, ShowsALocalPageWithItsAttachmentsAndScrolls) {
    // The sheet imports itself, so loading must notice the circle and come to an end.
    writeFile("look.css", "@import url(look.css); body { margin: 0; background: #f00 } p { margin: 0 }");
    view->loadFile(writeFile("page.html", R"(<link rel="stylesheet" href="look.css">
        <p style="height: 1500px">规则</p><img src="blue.png" width="400" height="400">)"));
    EXPECT_THAT(view->text(), HasSubstr("规则"));
    EXPECT_EQ(pixel(20, 50), kRed);

    // The wheel asks for far more than the page has, and the view stops at the bottom. The picture
    // there is 400 wide, 40 in the capture, so x 20 falls on it and x 60 beside it.
    input().wheel({640, 360}, -100);
    EXPECT_EQ(pixel(20, 50), kBlue);
    EXPECT_EQ(pixel(60, 50), kRed);
}

TEST_F(WebViews, ARemotePageGetsItsAttachmentsButNoLocalFile) {
    // If this sheet were applied, its !important would turn the background blue and the red checks
    // below would fail.
    const std::string localStyle = writeFile("secret.css", "body { background: #00f !important }");
    serve("/news/look.css", "body { margin: 0; background: #f00 } img { width: 300px; height: 300px }");
    serve("/dot.png", *files().readText(bluePicture));
    serve("/news/page",
          fmt::format(R"(<link rel="stylesheet" href="look.css"><link rel="stylesheet" href="{0}">
        <link rel="stylesheet" href="file://{0}"><img src="../dot.png"><img src="{1}"><img src="file://{1}">)",
                      localStyle, bluePicture));
    view->loadUrl(url("/news/page"));
    settle();
    // The pictures are 300 wide and stand side by side, so 15, 45 and 75 are their middles in the
    // capture. The first comes from the server; the other two name a local file and leave the red
    // background showing.
    EXPECT_EQ(pixel(15, 15), kBlue);
    EXPECT_EQ(pixel(45, 15), kRed);
    EXPECT_EQ(pixel(75, 15), kRed);
}

TEST_F(WebViews, SaysWhenAPageDoesNotCome) {
    view->loadUrl(url("/absent"));
    // Checked before any frame has run: the notice that the page is loading appears at once.
    EXPECT_THAT(view->text(), HasSubstr("正在加载"));
    settle();
    EXPECT_THAT(view->text(), HasSubstr("加载失败"));
}

std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t time = 0; time < times; ++time) {
        text += part;
    }
    return text;
}

TEST_F(WebViews, RefusesAPageTooLargeOrTooDeepAndStaysResponsive) {
    const std::vector<std::pair<std::string, std::string>> pages{
        {"deep", repeated("<div>", 20'000) + "深" + repeated("</div>", 20'000)},
        {"deep, never closed", repeated("<span><b>", 10'000)},
        {"deep in capitals", repeated("<DIV class=a>", 300)},
        {"huge", repeated("公告公告公告公告公告公告公告公告。\n", 100'000)},
        {"many elements", repeated("<b>公告</b>", 2001)},
    };
    for (const auto& [name, html] : pages) {
        SCOPED_TRACE(name);
        // The length serves as the path, which works because no two of these pages are equally
        // long. A new page has to keep that true.
        serve("/" + std::to_string(html.size()), html);
        view->loadUrl(url("/" + std::to_string(html.size())));
        settleInTime();
        EXPECT_THAT(view->text(), HasSubstr("加载失败"));
    }
}

/// Paragraphs and list items whose ends are left out, comments and scripts do not make a page deep.
TEST_F(WebViews, ShowsALongOrdinaryNotice) {
    // Only the 200 open div elements are real depth. The mark 末 sits inside them behind a thousand
    // lines of text, so finding it shows that the page was taken to its end.
    const std::string html = "<ul>" + repeated("<li><p>第一条<!-- <div><div><div> --><br>", 400) +
                             "</ul><script>" + repeated("<div>", 400) + "</script>" + repeated("<div>", 200) +
                             "<img src=x />" + repeated("公告公告公告公告公告公告公告公告。\n", 1000) + "末" +
                             repeated("</div>", 200);
    serve("/ordinary", html);
    view->loadUrl(url("/ordinary"));
    settleInTime();
    EXPECT_THAT(view->text(), HasSubstr("末"));
}

TEST_F(WebViews, DropsAReplyThatIsNoLongerWanted) {
    serve("/old", "旧");
    view->loadUrl(url("/old"));
    // The second load comes before the first reply has been handed over, and that reply must not
    // replace the new page.
    view->loadFile(writeFile("new.html", "新"));
    // Nothing here holds on to this view after the statement, so its request can outlast it.
    create<WebView>(Size{100, 100})->loadUrl(url("/old"));
    settle();
    EXPECT_EQ(view->text(), "新");
}

} // namespace
