/*
 * Exercises `fetch` and `queryString` against local HTTP and HTTPS servers. Each test registers
 * the answers by path, fetches, then compares both the result and the requests that the server
 * recorded. An empty record is the proof that nothing was sent.
 */
#include "platform/net/http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "support/basics/http_server.h"

namespace orvak::net {
namespace {

using namespace std::literals;
using support::HttpServer;

TEST(Http, FetchesAWholePageWithAnEncodedQuery) {
    HttpServer server;
    // The `s` suffix keeps the leading zero byte, which a plain literal would end at. Five bytes
    // repeated 50,000 times make a page of 250,000 bytes.
    const std::string page = repeat("\0\xE7<p>"s, 50'000);
    server.answer("/antiga", {.status = 302, .headers = {"Location: /consulta"}});
    server.answer("/consulta", {.body = page, .headers = {"Content-Type: text/html"}});

    const HttpResponse response =
        *fetch({server.url("/antiga?" + queryString({{"login", "joão"}, {"senha", "a&b= #"}}))});
    EXPECT_TRUE(response.successful());
    EXPECT_EQ(response.contentType, "text/html");
    EXPECT_EQ(response.body, page);
    // The first recorded request is the one before the redirection. `ã` takes two bytes in UTF-8,
    // hence `%C3%A3`.
    EXPECT_EQ(server.requests().front().target, "/antiga?login=jo%C3%A3o&senha=a%26b%3D%20%23");
}

TEST(Http, PostsABodyAndTakesAnErrorPageAsAnAnswer) {
    HttpServer server;
    // No answer is registered for this address, so the server replies 404, which must still count
    // as a result. The zero byte shows that the body is sent by its size and not up to a
    // terminator.
    const HttpResponse response = *fetch({server.url(), "POST", {{"Content-Type", "text/xml"}}, "<a>\0</a>"s});
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "Not found");
    EXPECT_EQ(server.requests().at(0).method, "POST");
    EXPECT_EQ(server.requests().at(0).headers.at("content-type"), "text/xml");
    EXPECT_EQ(server.requests().at(0).body, "<a>\0</a>"s);
}

TEST(Http, ChecksTheCertificateAndNeverStepsDownToPlainText) {
    HttpServer plain;
    HttpServer server{HttpServer::Scheme::https};
    server.answer("/", {"seguro"});
    server.answer("/desvio", {.status = 302, .headers = {"Location: " + plain.url()}});
    const Connection trusting{.trustedCertificates = server.certificateFile()};

    EXPECT_THAT(fetch({server.url()}).error().message(), testing::HasSubstr("certificado"));
    // The authority is trusted here, but the server is reached under another name, so the check of
    // the host name has to fail.
    EXPECT_FALSE(fetch({.url = replaceAll(server.url(), "127.0.0.1", "localhost"), .connection = trusting}));
    // Both failures come during the handshake, before a request is sent.
    EXPECT_TRUE(server.requests().empty());

    EXPECT_EQ(fetch({.url = server.url(), .connection = trusting})->body, "seguro");
    // The first hop is trusted and answers; what fails is the step to the plain server, which must
    // see no request.
    EXPECT_FALSE(fetch({.url = server.url("/desvio"), .connection = trusting}));
    EXPECT_TRUE(plain.requests().empty());
}

TEST(Http, SaysWhyThereIsNoAnswerWithoutQuotingTheAddress) {
    HttpServer server;
    server.answer("/mudo", {.silent = true});
    server.answer("/cortado", {.body = "metade da resposta", .cut = true});
    server.answer("/arquivo", {.status = 302, .headers = {"Location: file:///etc/passwd"}});
    // The callback says no to looks 1, 2 and 3 and yes to the fourth, so it must be asked
    // repeatedly while the server stays silent.
    int looks = 0;
    const std::pair<HttpRequest, ErrorNumber> cases[] = {
        {{.url = server.url("/mudo"), .connection = {.timeLimit = 50ms}}, ErrorNumber::timedOut},
        {{.url = server.url("/mudo"), .connection = {.cancelled = [&] { return ++looks > 3; }}},
         ErrorNumber::cancelled},
        {{.url = server.url("/cortado")}, ErrorNumber::connectionFailed},
        {{.url = server.url("/arquivo")}, ErrorNumber::connectionFailed},
        {{.url = server.url(), .largestAnswer = 3}, ErrorNumber::connectionFailed},
        {{.url = "file:///etc/passwd"}, ErrorNumber::connectionFailed},
        {{.url = "http://127.0.0.1:1/"}, ErrorNumber::connectionFailed},
        {{.url = server.url(), .headers = {{"A", "1\r\nB: 2"}}}, ErrorNumber::invalidArgument},
    };
    // Taken by value, since the address is changed below.
    for (auto [request, number] : cases) {
        // Puts a secret into each address, so that the last check can tell whether a message
        // quotes it.
        request.url += "?senha=segredo";
        const Result<HttpResponse> result = fetch(request);
        ASSERT_FALSE(result) << request.url;
        EXPECT_EQ(result.error().number(), number) << request.url;
        EXPECT_FALSE(contains(result.error().message(), "segredo"));
    }
}

}  // namespace
}  // namespace orvak::net
