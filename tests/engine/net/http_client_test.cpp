/*
 * Runs the HTTP client against a server in the same process, and against raw sockets for answers
 * no proper server would give. The tests fix what each answer becomes: a body, or an error with a
 * reason and a mark that says whether asking again is pointless. Some use a fetch helper for a
 * single answer; the later ones drive the client by hand, where answers reach their callbacks
 * through poll and the clock passed to it decides when failures are told. The fixture's flags hold
 * one request open for as long as a test needs.
 */
#include "engine/net/http_client.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <any>
#include <atomic>
#include <map>
#include <thread>

#include "support/app_server.h"
#include "support/fetch.h"
#include "support/web_links.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using httplib::Request;
using httplib::Response;

class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() {
        server.Get("/hello", [](const Request&, Response& out) { out.set_content("hello", "text/plain"); });
        server.Get("/go",
                   [](const Request& in, Response& out) { out.set_redirect(in.get_param_value("to")); });
        // Leads back to itself, so that only the client's own limit ends it.
        server.Get("/circle", [](const Request&, Response& out) { out.set_redirect("/circle"); });
        // A status with a page of `page` bytes that says its length, or with an endless one.
        server.Get("/status", [](const Request& in, Response& out) {
            out.status = std::stoi(in.get_param_value("code"));
            if (in.has_param("after")) out.set_header("Retry-After", in.get_param_value("after"));
            if (in.has_param("page")) {
                out.set_content(std::string(std::stoul(in.get_param_value("page")), 'x'), "text/html");
            }
            if (in.has_param("endless")) sendEndless(out);
        });
        server.Get("/endless", [](const Request&, Response& out) { sendEndless(out); });
        server.Get("/hang", [this](const Request&, Response&) {
            // Tells the test that the request has arrived and is now being held.
            hanging = true;
            eventually([this] { return released.load(); });
        });
        // The system picks a free port, and binding before the thread starts makes the address
        // known at once.
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        // Listening blocks its thread, so the tests wait here until the server can answer.
        eventually([this] { return server.is_running(); });
    }

    static void sendEndless(Response& out) {
        // The provider is called again and again for as long as it returns true. Once the client
        // hangs up, the write fails and the stream ends.
        out.set_chunked_content_provider("image/png", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(65536, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    }

    ~HttpClientTest() override {
        // Comes first, since a handler still waiting in /hang would hold up the server's end and
        // with it the join.
        released = true;
        server.stop();
        thread.join();
    }

    httplib::Server server;
    std::string address;
    std::thread thread;
    // Atomic, like the next, because the server's handlers run on other threads than the test.
    std::atomic<bool> hanging = false;
    std::atomic<bool> released = false;
};

TEST_F(HttpClientTest, FollowsRedirectsToTheBody) {
    const HttpResponse response = fetch(address + "/go?to=/hello");
    EXPECT_TRUE(response.ok);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
}

TEST_F(HttpClientTest, EveryFailureHasItsReasonAndSaysWhetherAskingAgainCouldHelp) {
    struct Case {
        std::string url;
        std::string reason;
        // True where the same request would fail again, false where a later one may succeed.
        bool final;
    };
    const Case cases[] = {
        {address + "/absent", "status 404", true},
        {address + "/status?code=403", "status 403", true},
        {address + "/status?code=408", "status 408", false},
        {address + "/status?code=429", "status 429", false},
        {address + "/status?code=503", "status 503", false},
        {address + "/endless", "too large", true},
        {"file:///etc/passwd", "not an http", true},
        {address.substr(7) + "/hello", "not an http", true},
        {address + "/hello\r\nHost: elsewhere", "not an http", true},
        {address + std::string("/hello\0/absent", 14), "not an http", true},
        {address + "/hello?" + std::string(300'000, 'x'), "not an http", true},
        {"http://:80/", "not an http", true},
        {"http://127.0.0.1:1/", "connect", false},
    };
    for (const auto& [url, reason, final] : cases) {
        const HttpResponse response = fetch(url);
        // One of the addresses is 300,000 characters long, so messages show just the beginning.
        EXPECT_FALSE(response.ok) << url.substr(0, 80);
        EXPECT_EQ(response.final, final) << url.substr(0, 80);
        EXPECT_NE(response.error.find(reason), std::string::npos)
            << url.substr(0, 80) << ": " << response.error;
    }
    // The server holds this request far longer than 100 ms, so the client's own limit has to end
    // it. The text is libcurl's.
    const HttpResponse timedOut = fetch(address + "/hang", {.totalTime = 100ms});
    EXPECT_EQ(timedOut.error, "Timeout was reached");
    EXPECT_FALSE(timedOut.final);
    EXPECT_EQ(fetch(address + "/status?code=429&after=7").retryAfter, 7);
    // Without the header there is no value at all, which differs from a wait of 0.
    EXPECT_EQ(fetch(address + "/status?code=503").retryAfter, std::nullopt);
}

TEST_F(HttpClientTest, AnAnswerThatMakesNoSenseMayPassWhereverItLeads) {
    // What a broken server, or a proxy on the way, could send. It says nothing of the next answer.
    const std::pair<const char*, std::string> garbled[] = {
        {"no status line", R"({"data": {"apps": []}})"},
        {"a status line of nonsense", "\x16\x03\x01\x02garbage\r\n\r\n"},
        {"an unknown version", "HTTP/7.7 200 OK\r\n\r\nhi"},
        {"a status of letters", "HTTP/1.1 abc OK\r\n\r\nhi"},
        {"a status of two digits", "HTTP/1.1 099 Early\r\nContent-Length: 0\r\n\r\n"},
        {"a status of four digits", "HTTP/1.1 1000 Late\r\nContent-Length: 0\r\n\r\n"},
        {"nothing at all", ""},
        {"a length of letters", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\nabc"},
        {"a header line without its colon", "HTTP/1.1 200 OK\r\nbroken\r\nContent-Length: 3\r\n\r\nabc"},
        {"a body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"},
        {"broken chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc"},
        {"a head too long", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(200'000, 'a') + "\r\n\r\n"},
        {"a redirect to no address",
         "HTTP/1.1 302 Found\r\nLocation: http://[::1\r\nContent-Length: 0\r\n\r\n"},
    };
    for (const auto& [what, bytes] : garbled) {
        SCOPED_TRACE(what);
        // A new server for each case, so that the requests counted below belong to this answer
        // alone.
        const RawServer raw(bytes);
        const HttpResponse response = fetch(raw.address() + "/port/api/appList?type=1");
        EXPECT_FALSE(response.ok);
        EXPECT_FALSE(response.final) << response.error;
        EXPECT_FALSE(response.error.empty());
        // Even where some bytes of a body did arrive, as in the one cut short, none are passed on.
        EXPECT_TRUE(response.body.empty());
        // One request and no more: the client reports the failure and leaves repeating to its
        // caller.
        EXPECT_EQ(raw.requests(), std::vector<std::string>{"/port/api/appList?type=1"});
    }
    // Where a redirect leads says as little: the next answer may lead elsewhere.
    for (const char* redirect : {"/circle", "/go?to=file:///etc/passwd", "/go?to=ftp://127.0.0.1/"}) {
        // Asked for directly, the file address is a final failure, as tested above. Reached
        // through a redirect it is not, because the server may redirect elsewhere next time.
        const HttpResponse response = fetch(address + redirect);
        EXPECT_FALSE(response.ok) << redirect;
        EXPECT_FALSE(response.final) << redirect << ": " << response.error;
    }
}

TEST_F(HttpClientTest, AStatusSaysWhetherToAskAgainWhateverPageComesWithIt) {
    struct Case {
        std::string query;
        bool final;
        std::string reason;
    };
    // The client reads at most 1000 bytes. A page of 5000 says its length beforehand; an endless one does
    // not.
    const Case cases[] = {
        {"code=503&page=5000&after=3", false, "status 503"},
        {"code=503&endless=1&after=3", false, "status 503"},
        {"code=408&page=5000", false, "status 408"},
        {"code=429&endless=1&after=3", false, "status 429"},
        {"code=500&page=20", false, "status 500"},
        {"code=404&page=5000", true, "status 404"},
        {"code=404&endless=1", true, "status 404"},
        {"code=200&page=5000", true, "too large"},
        {"code=200&endless=1", true, "too large"},
    };
    for (const auto& [query, final, reason] : cases) {
        SCOPED_TRACE(query);
        // The limit is far below 5000, so for an error status two failures compete, and the status
        // must win. With a 503, "too large" would wrongly make a passing trouble final. With a 200
        // the size is all there is to report.
        const HttpResponse response = fetch(address + "/status?" + query, {.bodySize = 1000});
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.final, final);
        EXPECT_NE(response.error.find(reason), std::string::npos) << response.error;
        EXPECT_TRUE(response.body.empty());
        // The wait must survive even when the page that came with it is too long to read.
        EXPECT_EQ(response.retryAfter, query.ends_with("after=3") ? std::optional<double>(3) : std::nullopt);
    }
    // The limit itself is still allowed: 1000 bytes pass under a limit of 1000.
    EXPECT_EQ(fetch(address + "/status?code=200&page=1000", {.bodySize = 1000}).body.size(), 1000u);
}

TEST(WebAddresses, AreHttpOrHttpsWithNothingThatReadsAsAnythingElse) {
    for (const auto& [address, isWeb] : kLinkCases) EXPECT_EQ(isWebAddress(address), isWeb) << address;
    EXPECT_FALSE(isWebAddress("https://example.com/\xff"));      // not UTF-8
    EXPECT_FALSE(isWebAddress("https://example.com/\xc0\xaf"));  // an overlong slash
    for (const char* unseen : kUnseenCharacters) {
        // The same character is tried inside the host name and then in the path, as neither place
        // may hide one.
        EXPECT_FALSE(isWebAddress(fmt::format("https://good{}.example/", unseen))) << unseen;
        EXPECT_FALSE(isWebAddress(fmt::format("https://good.example/{}a", unseen))) << unseen;
    }
}

TEST_F(HttpClientTest, WhatAPreparerThrowsMakesThatAnswerAFinalFailure) {
    HttpClient client;
    std::vector<HttpResponse> answers;
    const auto keep = [&answers](const HttpResponse& response) { answers.push_back(response); };
    // The preparer runs after a good answer has come in, so its exception has to be turned into a
    // failure of that answer and must not escape from the client.
    client.get(address + "/hello", keep, [](HttpResponse&) { throw std::bad_alloc(); });
    // An int is no std::exception, so catching that type alone would let it through.
    client.get(address + "/hello", keep, [](HttpResponse&) { throw 7; });
    client.get(address + "/hello", keep, [](HttpResponse& response) { response.prepared = 1; });
    ASSERT_TRUE(eventually([&] {
        client.poll(0);  // A final failure does not wait for the clock either.
        return client.pending() == 0;
    }));
    ASSERT_EQ(answers.size(), 3u);
    // The three requests may end in any order. False sorts before true, which puts the two
    // failures first and the good answer last.
    std::ranges::sort(answers, std::less{}, &HttpResponse::ok);
    for (const HttpResponse& failed : {answers[0], answers[1]}) {
        EXPECT_FALSE(failed.ok);
        EXPECT_TRUE(failed.final);
        // The body had arrived, but a failed answer does not keep it.
        EXPECT_TRUE(failed.body.empty());
        EXPECT_FALSE(failed.prepared.has_value());
    }
    EXPECT_TRUE(answers[2].ok);
    EXPECT_EQ(std::any_cast<int>(answers[2].prepared), 1);
}

TEST_F(HttpClientTest, AGoodAnswerIsPreparedOffTheMainThreadAndOnlyAGoodOne) {
    HttpClient client;
    std::map<std::string, std::string> prepared;
    // The thread's id is taken here, on the main thread, and compared with that of the thread
    // which runs the preparer.
    const auto prepare = [main = std::this_thread::get_id()](HttpResponse& response) {
        response.prepared = std::string(std::this_thread::get_id() == main ? "on the main thread" : "aside");
    };
    // The server has no page under the second path, so it answers 404 and the preparer must be
    // left out.
    for (const std::string path : {"/hello", "/missing"}) {
        client.get(
            address + path,
            [&prepared, path](const HttpResponse& response) {
                // Given a pointer, any_cast returns null for an empty value instead of throwing,
                // which is how an unprepared answer shows.
                const auto* made = std::any_cast<std::string>(&response.prepared);
                prepared[path] = made ? *made : "nothing";
            },
            prepare);
    }
    double clock = 0;
    ASSERT_TRUE(eventually([&] {
        // Each poll moves the clock on by a whole second, so a wait that the client keeps is soon
        // over.
        client.poll(++clock);
        return client.pending() == 0;
    }));
    EXPECT_EQ(prepared, (std::map<std::string, std::string>{{"/hello", "aside"}, {"/missing", "nothing"}}));
}

TEST_F(HttpClientTest, RetryingAtOnceMakesOneRequestASecond) {
    HttpClient client;
    int step = 0;
    std::vector<int> failures;
    // A named std::function, because the callback has to pass itself on to the next request.
    std::function<void(const HttpResponse&)> retry = [&](const HttpResponse&) {
        failures.push_back(step);
        // Asks again from within the callback, while poll is still running, so the client must
        // accept new requests there.
        client.get("http://127.0.0.1:1/", retry);
    };
    client.get("http://127.0.0.1:1/", retry);
    // The clock is the game's, a step a frame; a refusal that comes back late only makes the gaps longer.
    ASSERT_TRUE(eventually([&] {
        // Sixty polls make a second. The first poll is at 100 and the clock reaches 101 on the
        // 61st, so a failure held back for a second is noted at step 61.
        client.poll(100 + step++ / 60.0);
        return failures.size() >= 3;
    }));

    // The first failure is held back too, not just the repeated ones; otherwise a caller that
    // retries at once would send a request every frame.
    EXPECT_GE(failures[0], 60);
    EXPECT_GE(failures[1] - failures[0], 60);
    EXPECT_GE(failures[2] - failures[1], 60);
}

TEST_F(HttpClientTest, AHungRequestHoldsUpNeitherOthersNorTheExit) {
    // With an hour allowed, no timeout can end the request in time to hide a wait. The pointer
    // lets the test destroy the client at a moment of its choice.
    auto client = std::make_unique<HttpClient>(HttpLimits{.totalTime = 1h});
    // The callback must not run at all, not even when the client is destroyed with the request
    // still open.
    client->get(address + "/hang", [](const HttpResponse&) { ADD_FAILURE(); });
    // Goes on only when the server holds the request, so that it is truly under way.
    ASSERT_TRUE(eventually([&] { return hanging.load(); }));

    // An empty callback is allowed.
    client->get(address + "/hello", {});
    EXPECT_TRUE(eventually([&] {
        client->poll(0);  // A success does not wait for the clock.
        // The one still pending is the request that hangs.
        return client->pending() == 1;
    }));

    // It is not waited for, however long it could still take.
    std::atomic<bool> ended = false;
    // Destroyed on a thread of its own, so that a destructor which waits fails the check below and
    // does not block the test.
    std::thread ending([&] {
        client.reset();
        ended = true;
    });
    EXPECT_TRUE(eventually([&] { return ended.load(); })) << "it waited for the request to end";
    // Lets the held request end, so that the join returns even if the destructor was waiting for
    // it.
    released = true;
    ending.join();
}

}  // namespace
}  // namespace engine
