/*
 * Sends requests through the HTTP client to servers on this machine and checks the replies and the
 * failures. The fixture registers its handlers, then starts serving, and replaces the client where
 * a test needs a fresh one. A callback runs only with a frame, so fetch() waits until the client
 * is idle and then steps once to get the reply.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Scheduler.h"
#include "engine/net/SourceAddress.h"
#include "engine/storage/Files.h"
#include "tests/support/Loopback.h"
#include "tests/support/Serving.h"
#include "tests/support/engine/EngineTest.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstring>
#include <future>

using namespace engine;
using httplib::Request;
using httplib::Response;
using test::Serving;

namespace {

struct Http : test::EngineTest {
    Http() {
        server.Get("/never", [this](const Request&, Response&) { testEnded.wait(); });
        server.Get("/go",
                   [](const Request& in, Response& out) { out.set_redirect(in.get_param_value("to")); });
        server.Get("/size", [](const Request& in, Response& out) {
            out.body.resize(std::stoul(in.get_param_value("bytes")));
        });
        // Joins what it received into one string, where a part that was not sent adds nothing. The
        // cookie it sets shows up in the next reply if the client keeps cookies.
        server.Post("/echo", [](const Request& in, Response& out) {
            const auto file = in.get_file_value("img");
            out.set_header("Set-Cookie", "seen=1");
            out.body = in.get_header_value("SOAPAction") + in.get_header_value("Cookie") + in.body +
                       file.content_type + file.content;
        });
        server.Get("/from", [](const Request& in, Response& out) { out.body = in.remote_addr; });
        serving.emplace(server);
    }
    // Lets a handler still waiting in /never return before the members, the server among them, are
    // destroyed.
    ~Http() override { ending.set_value(); }

    std::string url(const std::string& path) const { return "http://" + serving->host() + path; }

    HttpResponse fetch(const HttpRequest& request) {
        // The callback writes to this local through a reference, so it has to run before fetch()
        // returns, which the step() below sees to. value() throws if no reply came.
        std::optional<HttpResponse> reply;
        client->send(request, [&reply](const HttpResponse& response) { reply = response; });
        EXPECT_TRUE(client->waitUntilIdle());
        EXPECT_FALSE(reply) << "a reply comes only with a frame";
        step();
        return reply.value();
    }

    // The order counts: testEnded takes its future from ending, and client, declared last, is
    // destroyed first, while the server is still there.
    std::promise<void> ending;
    std::shared_future<void> testEnded = ending.get_future();
    httplib::Server server;
    std::optional<Serving> serving;
    std::optional<HttpClient> client{std::in_place, scheduler()};
};

TEST_F(Http, PostsBodiesHeadersCookiesAndFilesPastAnyProxy) {
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    setenv("no_proxy", "", 1);
    // The length is given because of the zero byte inside; without it the string would end after
    // "a".
    const std::string body("a\0b", 3);
    HttpRequest request{HttpRequest::Method::Post, url("/echo"), {"SOAPAction: act"}, body};
    EXPECT_EQ(fetch(request).body, "act" + body);

    request.upload = {"img", files().writablePath("face.jpg"), "image/jpeg"};
    Files::write(request.upload->path, "pixels");
    // The header, the cookie from the first reply, then the type and content of the file. The body
    // still set in the request does not come back.
    EXPECT_EQ(fetch(request).body, "actseen=1image/jpegpixels");
}

TEST_F(Http, TellsAnErrorStatusFromNoResponse) {
    // The 404 is a reply with a status. The other three end without one, the last because its
    // handler outlasts the readTimeout of 1.
    const std::vector<std::pair<HttpRequest, int>> failures{
        {{.url = url("/missing")}, 404},
        {{.url = "http://127.0.0.1:1/"}, HttpResponse::kNoResponse},
        {{.url = ""}, HttpResponse::kNoResponse},
        {{.url = url("/never"), .readTimeout = 1}, HttpResponse::kNoResponse}};
    for (const auto& [request, status] : failures) {
        const HttpResponse response = fetch(request);
        EXPECT_FALSE(response.succeeded()) << request.url;
        EXPECT_EQ(response.status, status) << request.url;
    }
}

TEST_F(Http, ComesFromTheSourceAddressOrTheSystemsChoice) {
    for (const std::string& source : {test::loopbackAddress(), std::string()}) {
        setSourceAddress(source);
        client.emplace(scheduler()); // with no connection kept from before
        EXPECT_EQ(fetch({.url = url("/from")}).body, source.empty() ? "127.0.0.1" : source);
    }
}

// Escaping goes byte by byte: U+6218 is E6 88 98 in UTF-8 and becomes three escapes, and a zero
// byte becomes %00 rather than ending the text.
TEST(HttpEscape, LeavesOnlyLettersDigitsAndTheUnreservedMarks) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"azAZ09-._~", "azAZ09-._~"},
        {"/size?bytes=3&x=1", "%2Fsize%3Fbytes%3D3%26x%3D1"},
        {"a b+c%:@!*'()", "a%20b%2Bc%25%3A%40%21%2A%27%28%29"},
        {"\u6218\x7f", "%E6%88%98%7F"},
        {std::string("a\0b", 3), "a%00b"}};
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(HttpClient::escape(text), escaped) << text;
    }
}

TEST_F(Http, FollowsRedirectsButNeverToAFile) {
    // Escaped, the whole address is the one parameter "to". Left bare, its & would end that
    // parameter, and the redirect would lead to /size?bytes=3 without x=1.
    const HttpResponse followed = fetch({.url = url("/go?to=" + HttpClient::escape("/size?bytes=3&x=1"))});
    EXPECT_EQ(followed.body.size(), 3);
    EXPECT_EQ(followed.url, url("/size?bytes=3&x=1"));

    const std::string path = files().writablePath("secret");
    // The file exists and has content, so an empty body shows that none of it was passed on,
    // whether it was named outright or by a redirect.
    Files::write(path, "secret");
    for (const std::string& address : {"file://" + path, url("/go?to=file://" + path)}) {
        const HttpResponse response = fetch({.url = address});
        EXPECT_FALSE(response.succeeded());
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(Http, WithoutLibcurlFailsEveryRequestAndSaysSoOnce) {
    client.emplace(scheduler(), "libcurl-missing.so.4");
    const test::ExpectedLog said("cannot load libcurl-missing.so.4");
    for (int request = 0; request < 2; ++request) { // the second comes once the worker has given up
        const HttpResponse response = fetch({.url = url("/size?bytes=1")});
        EXPECT_EQ(response.status, HttpResponse::kNoResponse);
        EXPECT_EQ(response.error, "No web request can be made without libcurl-missing.so.4");
    }
    EXPECT_EQ(said.count(), 1);
}

/// Tests that run one after the other may share an address, and listen on the same fixed port there.
TEST(Serving, LeavesItsFixedPortToTheServersOverConnectionsInTimeWait) {
    const std::string address = test::loopbackAddress();
    httplib::Server first;
    first.Get("/", [](const Request&, Response& out) { out.body = "1"; });
    int port = 0;
    {
        const Serving serving(first, address);
        // host() is the address, a colon and the port, hence the + 1. The port is kept outside
        // this block, whose end destroys the first Serving before the port is bound again.
        port = std::stoi(serving.host().substr(address.size() + 1));
        httplib::Client client(address, port);
        client.set_keep_alive(false); // the server closes first, and keeps the connection in TIME_WAIT
        ASSERT_TRUE(client.Get("/"));
    }
    // The servers' listeners set SO_REUSEADDR alone.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    test::reuseAddressOnly(listener);
    const auto local = std::bit_cast<sockaddr>(sockaddr_in{.sin_family = AF_INET,
                                                           .sin_port = htons(static_cast<u16>(port)),
                                                           .sin_addr{inet_addr(address.c_str())}});
    EXPECT_EQ(bind(listener, &local, sizeof local), 0) << std::strerror(errno);
    close(listener);
    httplib::Server second;
    EXPECT_NO_THROW(Serving(second, address, port));
}

// One byte over the limit is the smallest body that counts as too large.
TEST_F(Http, RefusesAReplyThatIsTooLarge) {
    EXPECT_FALSE(
        fetch({.url = url("/size?bytes=" + std::to_string(HttpClient::kMaxBodySize + 1))}).succeeded());
}

TEST_F(Http, RefusesASelfSignedCertificate) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // Valid from now for 3600 seconds, so the dates give no ground for refusal; signed with its
    // own key, it has no authority behind it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer impostor(certificate.get(), key.get());
    const Serving secure(impostor);

    const HttpResponse response = fetch({.url = "https://" + secure.host()});
    EXPECT_EQ(response.status, HttpResponse::kNoResponse);
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST_F(Http, ASilentServerHoldsUpNeitherOtherRequestsNorShutdown) {
    client->send({.url = url("/never"), .readTimeout = 3600}, [](const HttpResponse&) { ADD_FAILURE(); });
    bool answered = false;
    client->send({.url = url("/size?bytes=1")}, [&answered](const HttpResponse&) { answered = true; });
    EXPECT_TRUE(advanceUntil([&] { return client->waitUntilIdle(kFrame) || answered; }, 30));
    // The first request is still pending when the client is destroyed. That must not wait for the
    // reply, and the step afterwards would expose a callback that still ran.
    EXPECT_FALSE(client->waitUntilIdle(0));
    client.reset();
    step();
}

} // namespace
