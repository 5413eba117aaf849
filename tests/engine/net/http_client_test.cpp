#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <any>
#include <atomic>
#include <map>
#include <thread>

#include "support/fetch.h"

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
        server.Get("/circle", [](const Request&, Response& out) { out.set_redirect("/circle"); });
        server.Get("/endless", [](const Request&, Response& out) {
            out.set_chunked_content_provider("image/png", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(65536, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Get("/hang", [this](const Request&, Response&) {
            hanging = true;
            eventually([this] { return released.load(); });
        });
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        eventually([this] { return server.is_running(); });
    }

    ~HttpClientTest() override {
        released = true;
        server.stop();
        thread.join();
    }

    httplib::Server server;
    std::string address;
    std::thread thread;
    std::atomic<bool> hanging = false;
    std::atomic<bool> released = false;
};

TEST_F(HttpClientTest, FollowsRedirectsToTheBody) {
    const HttpResponse response = fetch(address + "/go?to=/hello");
    EXPECT_TRUE(response.ok);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
}

TEST_F(HttpClientTest, EveryFailureHasItsReason) {
    const std::pair<std::string, std::string> cases[] = {
        {address + "/absent", "status 404"},
        {address + "/circle", "redirects"},
        {address + "/endless", "too large"},
        {address + "/go?to=file:///etc/passwd", "Unsupported protocol"},
        {address + "/go?to=ftp://127.0.0.1/", "Unsupported protocol"},
        {"file:///etc/passwd", "not an http"},
        {address.substr(7) + "/hello", "not an http"},
        {"http://127.0.0.1:1/", "connect"},
    };
    for (const auto& [url, reason] : cases) {
        const HttpResponse response = fetch(url);
        EXPECT_FALSE(response.ok) << url;
        EXPECT_NE(response.error.find(reason), std::string::npos) << url << ": " << response.error;
    }
    EXPECT_EQ(fetch(address + "/hang", {.totalTime = 100ms}).error, "Timeout was reached");
}

TEST_F(HttpClientTest, AGoodAnswerIsPreparedOffTheMainThreadAndOnlyAGoodOne) {
    HttpClient client;
    std::map<std::string, std::string> prepared;
    const auto prepare = [main = std::this_thread::get_id()](HttpResponse& response) {
        response.prepared = std::string(std::this_thread::get_id() == main ? "on the main thread" : "aside");
    };
    for (const std::string path : {"/hello", "/missing"}) {
        client.get(
            address + path,
            [&prepared, path](const HttpResponse& response) {
                const auto* made = std::any_cast<std::string>(&response.prepared);
                prepared[path] = made ? *made : "nothing";
            },
            prepare);
    }
    double clock = 0;
    ASSERT_TRUE(eventually([&] {
        client.poll(++clock);
        return client.pending() == 0;
    }));
    EXPECT_EQ(prepared, (std::map<std::string, std::string>{{"/hello", "aside"}, {"/missing", "nothing"}}));
}

TEST_F(HttpClientTest, RetryingAtOnceMakesOneRequestASecond) {
    HttpClient client;
    int step = 0;
    std::vector<int> failures;
    std::function<void(const HttpResponse&)> retry = [&](const HttpResponse&) {
        failures.push_back(step);
        client.get("nowhere", retry);
    };
    client.get("nowhere", retry);
    for (; step < 200; ++step) client.poll(100 + step / 60.0);

    ASSERT_EQ(failures.size(), 3u);
    EXPECT_GE(failures[0], 60);
    EXPECT_GE(failures[1] - failures[0], 60);
}

TEST_F(HttpClientTest, AHungRequestHoldsUpNeitherOthersNorTheExit) {
    auto client = std::make_unique<HttpClient>();
    client->get(address + "/hang", [](const HttpResponse&) { ADD_FAILURE(); });
    ASSERT_TRUE(eventually([&] { return hanging.load(); }));

    client->get(address + "/hello", {});
    EXPECT_TRUE(eventually([&] {
        client->poll(0);  // A success does not wait for the clock.
        return client->pending() == 1;
    }));

    const auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "it waited for the request to time out";
}

}  // namespace
}  // namespace engine
