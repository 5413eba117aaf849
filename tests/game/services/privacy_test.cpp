#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <thread>

#include "engine/text/label.h"
#include "game/app/game.h"
#include "game/app/layers.h"
#include "game/services/app_view.h"
#include "game/services/yin_si_zheng_ce_manager.h"
#include "game/services/yin_si_zheng_ce_views.h"
#include "support/eventually.h"
#include "support/play_home.h"

namespace {

YinSiZhengCeManager& policy() { return YinSiZhengCeManager::getInstance(); }

/// A server on loopback that fails its first requests for the policy.
class PolicyServer {
public:
    explicit PolicyServer(int failures) {
        server_.Get("/port/api/protocal", [this, failures](const auto& request, auto& response) {
            if (++requests <= failures || request.get_param_value("p_type") != "1") response.status = 500;
            response.set_content(R"({"data": {"p_content": "<p>We keep nothing.</p>"}})", "application/json");
        });
        address = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        EXPECT_TRUE(eventually([this] { return server_.is_running(); }));
    }
    ~PolicyServer() { server_.stop(); }

    std::string address;
    std::atomic<int> requests = 0;

private:
    httplib::Server server_;
    std::jthread thread_;
};

TEST(Consent, IsAskedAtEveryStartUntilItIsGiven) {
    Player player({.consented = false});
    player.wait(0.4);
    player.tap("agree");
    EXPECT_FALSE(hasConsent()) << "the panel is still popping in";
    player.wait(0.2);
    player.pressBack();
    EXPECT_EQ(player.scene().child("tuichu_view"), nullptr);
    EXPECT_FALSE(canBeSeen(findNode("hud_set_on")));
    player.tap("disagree");
    EXPECT_EQ(player.java.count("onExit"), 1);

    player.restart();
    player.wait(0.6);
    EXPECT_EQ(player.java.count("showSplash") + player.java.count("onAllInit"), 0);
    const Vec2 agree = centreOf(player.node("agree"));
    player.press(agree);
    EXPECT_TRUE(hasConsent());
    player.release();
    player.tap(agree);
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    EXPECT_EQ(player.java.count("showSplash"), 1);
    EXPECT_EQ(player.java.count("onAllInit"), 1);
}

TEST(Policy, IsAskedForAgainUntilItComesAndCoversTheConsentDialog) {
    PolicyServer server(2);
    Player player({.consented = false, .server = server.address});
    player.wait(0.6);
    EXPECT_EQ(player.engine().http().pending(), 0) << "nothing is sent unasked before consent";
    player.tap("yinsi_lianjie");
    EXPECT_TRUE(canBeSeen(findNode("video_loading")));
    player.waitForNetwork(isShown("scroll_view"));
    EXPECT_EQ(player.node<Label>("info").text(), "We keep nothing.\n");
    EXPECT_EQ(findNode("video_loading"), nullptr);

    player.tap("agree");
    EXPECT_FALSE(hasConsent());
    player.swipe(windowSize().centre(), centreOf(player.node("close")));
    player.tap("close");
    EXPECT_EQ(findNode("scroll_view"), nullptr);
    playFirstStart(player);
}

TEST(Policy, IsFetchedOnceForTheHomeScreen) {
    PolicyServer server(0);
    Player player({.server = server.address});
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    player.startAt(CURRENTSCENE::Home);
    player.waitForNetwork({"the answers", [&] { return player.engine().http().pending() == 0; }});
    EXPECT_EQ(server.requests, 1);

    player.tap("privacy");
    EXPECT_TRUE(canBeSeen(findNode("info")));
    player.tap("close");
    // The button for landscape screens leads to the same page.
    player.tap(
        *UiLayer::getInstance().add<YinSiZhengCeHengPingView>().getUINode()->child("yinsizhengce/privacy"));
    EXPECT_TRUE(canBeSeen(findNode("info")));
}

TEST(Policy, OpenedByAFingerThatOutlastedAnotherDialogHearsTouchesUntilOneOpensOverIt) {
    PolicyServer server(0);
    Player player({.server = server.address});
    player.startAt(CURRENTSCENE::Home);
    player.waitForNetwork({"the answers", [&] { return player.engine().http().pending() == 0; }});
    const auto policyIsOpen = [&] {
        return std::ranges::any_of(player.scene().children(), [](const Node* node) {
            return dynamic_cast<const YinSiZhengCeKuangView*>(node) != nullptr;
        });
    };
    const auto openPolicyOver = [&](const std::function<void()>& openDialog) {
        player.press(centreOf(player.node("privacy")), 1);
        openDialog();
        player.wait(1);
        player.release(1);
        ASSERT_TRUE(policyIsOpen());
    };

    openPolicyOver([&] { player.pressBack(); });
    player.tap("close");
    EXPECT_FALSE(policyIsOpen());
    player.tap("close");
    player.wait(1);
    ASSERT_EQ(player.scene().child("tuichu_view"), nullptr);

    openPolicyOver(AppView::open);
    player.pressBack();
    player.wait(1);
    player.tap("close");
    player.wait(1);
    EXPECT_EQ(player.scene().child("tuichu_view"), nullptr);
    player.tap("close");
    EXPECT_FALSE(policyIsOpen());
    EXPECT_TRUE(player.scene().child("app_view"));
}

TEST(Policy, TurnsHtmlIntoLines) {
    const TestEngine engine;
    const std::pair<const char*, const char*> cases[] = {
        {"<p>Hello &amp; bye</p><p>A<br/>B</p>", "Hello   bye\nA\nB\n"},
        {"", "\n"},
        {"</p>", "\n"},
        {"<p>A</p></p>rest", "A\n\nrest\n"},
        {"A<br>B<br />C", "ABC\n"},
        {"x > 1 <b>y</b> < 2", "x > 1 y < 2\n"},
        {"a; b &nbsp;&lt;c & d", "a; b   c & d\n"},
        {"&a<i;>b;c", " c\n"},
    };
    for (const auto& [html, text] : cases) {
        policy().decodeNeiRong(html);
        EXPECT_EQ(policy().getYinSiNeiRong(), text) << html;
    }
}

TEST(Policy, KeepsItsTextWhateverElseTheServerAnswers) {
    const TestEngine engine;
    policy().setYinSiNeiRong("kept\n");
    policy().onResponseCallback({.ok = false, .body = R"({"data": {"p_content": "an error page"}})"});
    const std::string bodies[] = {"",
                                  "<html>",
                                  "[]",
                                  "{}",
                                  R"({"data": 1})",
                                  R"({"data": [{"p_content": "x"}]})",
                                  R"({"data": {"p_content": null}})",
                                  std::string(200'000, '[')};
    for (const std::string& body : bodies) policy().onResponseCallback({.ok = true, .body = body});
    EXPECT_EQ(policy().getYinSiNeiRong(), "kept\n");
}

TEST(Policy, ConvertsALongTextAtOnceAndScrollsToItsEnd) {
    Player player({.device = kTallPhone});
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    std::string html;
    while (html.size() < 200'000)
        html += "<p>We&nbsp;keep <b>nothing</b> at all, and what we do not keep we cannot lose.</p>";
    const std::clock_t start = std::clock();
    policy().decodeNeiRong(html + "The end.");
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC / 2);

    player.tap("privacy");
    const Node& text = player.node("info");
    const Rect view = player.node("scroll_view").worldBox();
    EXPECT_LE(view.top(), player.node("tiao").worldBox().origin.y + 1);
    EXPECT_TRUE(view.contains({view.size.width / 2, text.worldBox().top()}));
    player.shot("top");
    for (int swipes = 0; swipes < 500 && text.worldBox().origin.y < 0; ++swipes)
        player.swipe(windowSize().at({0.5f, 0.05f}), windowSize().at({0.5f, 0.95f}));
    player.wait(3);
    player.shot("end");
    EXPECT_TRUE(view.contains({view.size.width / 2, text.worldBox().origin.y}));
}

}  // namespace
