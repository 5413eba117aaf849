/*
 * Follows the privacy policy and the consent to it from the first start to the end of the page.
 * Some tests drive a whole player through the consent dialog, the home screen and the policy page,
 * against servers that fail, hang, hold back their answer or send nonsense. Others hand HTML or
 * responses straight to the policy manager and compare the text it keeps. The page lays the text
 * out in several labels below one another, so the helpers join those labels to compare the text
 * and measure from the first to the last to find its height.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <thread>

#include "engine/log/log.h"
#include "engine/text/label.h"
#include "engine/text/outside_text.h"
#include "game/app/game.h"
#include "game/app/layers.h"
#include "game/services/app_view.h"
#include "game/services/yin_si_zheng_ce_manager.h"
#include "game/services/yin_si_zheng_ce_views.h"
#include "request_timing.h"
#include "support/app_server.h"
#include "support/eventually.h"
#include "support/play_home.h"

namespace {

// Serves both to set the answer and to count requests, so it has to match the game's request to
// the letter, query included.
constexpr const char* kPolicyTarget = "/port/api/protocal?p_type=1";

YinSiZhengCeManager& policy() { return YinSiZhengCeManager::getInstance(); }

/// The labels that hold the policy on its page, from the top down.
std::vector<const Label*> policyLabels(Player& player) {
    std::vector<const Label*> labels;
    // The labels are siblings of "info", and their order among the children is taken as their
    // order on the page.
    for (const Node* node : player.node("info").parent()->children()) {
        if (const auto* label = dynamic_cast<const Label*>(node)) labels.push_back(label);
    }
    return labels;
}

/// The bottom of the policy's last line in the window.
float textEnd(Player& player) { return policyLabels(player).back()->worldBox().origin.y; }

/// Waits until the page holds the whole policy, one label under the other, and answers their height in the
/// window.
float waitForWholeText(Player& player) {
    std::string shown;
    player.waitFor({"the whole policy", [&] {
                        // Starts afresh at each look, since the page adds labels as it goes. Only
                        // the sizes are compared while waiting; the exact text is compared once
                        // afterwards, where a difference is printed instead of running into the
                        // time limit.
                        shown.clear();
                        for (const Label* label : policyLabels(player)) shown += label->text();
                        return shown.size() >= shownText(policy().getYinSiNeiRong(), true).size();
                    }});
    EXPECT_EQ(shown, shownText(policy().getYinSiNeiRong(), true));
    const std::vector<const Label*> labels = policyLabels(player);
    // Heights grow upwards, so the top of each label may be at most half a unit above the bottom
    // of the one before. More would mean that lines overlap.
    for (size_t below = 1; below < labels.size(); ++below)
        EXPECT_LE(labels[below]->worldBox().top(), labels[below - 1]->worldBox().origin.y + 0.5f);
    return labels.front()->worldBox().top() - textEnd(player);
}

/// Swipes up until the end of the policy is in the window, and waits for the page to come to rest.
void scrollToTheEnd(Player& player) {
    // A bottom below 0 is still under the window's edge. The limit of 1000 swipes ends the loop on
    // a page that does not scroll; the caller's check of the end then fails.
    for (int swipes = 0; swipes < 1000 && textEnd(player) < 0; ++swipes)
        player.swipe(windowSize().at({0.5f, 0.05f}), windowSize().at({0.5f, 0.95f}));
    player.wait(3);
}

/// A server on loopback that fails its first requests for the policy.
class PolicyServer {
public:
    explicit PolicyServer(int failures) {
        server_.Get("/port/api/protocal", [this, failures](const auto& request, auto& response) {
            // The count goes up before it is compared, so with 2 failures the first and second
            // requests get a 500 and the third is answered well. The body is the same either way,
            // so a game that overlooked the status would show the text too early.
            if (++requests <= failures || request.get_param_value("p_type") != "1") response.status = 500;
            response.set_content(R"({"data": {"p_content": "<p>We keep nothing.</p>"}})", "application/json");
        });
        // The port is bound before the thread starts, so the address is known at once and the
        // system can pick a free port.
        address = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        EXPECT_TRUE(eventually([this] { return server_.is_running(); }));
    }
    // Makes the listening call return. The thread is declared after the server, so it is destroyed
    // and joined first, while the server still exists.
    ~PolicyServer() { server_.stop(); }

    std::string address;
    // Counted on the server's thread and read on the test's.
    std::atomic<int> requests = 0;

private:
    httplib::Server server_;
    std::jthread thread_;
};

TEST(Consent, IsAskedAtEveryStartUntilItIsGiven) {
    Player player({.consented = false});
    // Still inside the panel's opening: the tap that follows must not count. The further 0.2
    // seconds below let the panel finish.
    player.wait(0.4);
    player.tap("agree");
    EXPECT_FALSE(hasConsent()) << "the panel is still popping in";
    player.wait(0.2);
    // The back button must not bring up the exit dialog before there is consent.
    player.pressBack();
    EXPECT_EQ(player.scene().child("tuichu_view"), nullptr);
    EXPECT_FALSE(canBeSeen(findNode("hud_set_on")));
    player.tap("disagree");
    EXPECT_EQ(player.java.count("onExit"), 1);

    // Leaving without consent must not be remembered as an answer, so the new start asks again.
    player.restart();
    player.wait(0.6);
    // The sum is zero only if neither call was made: nothing starts before consent.
    EXPECT_EQ(player.java.count("showSplash") + player.java.count("onAllInit"), 0);
    // The place is kept rather than the node, because the same spot is tapped again after consent
    // is given.
    const Vec2 agree = centreOf(player.node("agree"));
    player.press(agree);
    // Consent counts from the moment the finger goes down. The release and the extra tap must not
    // start things a second time, which the two counts of 1 at the end check.
    EXPECT_TRUE(hasConsent());
    player.release();
    player.tap(agree);
    player.waitFor(isOnScreen(CURRENTSCENE::Home));
    EXPECT_EQ(player.java.count("showSplash"), 1);
    EXPECT_EQ(player.java.count("onAllInit"), 1);
}

TEST(Policy, IsAskedForAgainUntilItComesAndCoversTheConsentDialog) {
    // Two failures, so the page has to ask again by itself before the third request brings the
    // text.
    PolicyServer server(2);
    Player player({.consented = false, .server = server.address});
    player.wait(0.6);
    EXPECT_EQ(player.engine().http().pending(), 0) << "nothing is sent unasked before consent";
    // Following the link is what permits the first request, although consent has not been given
    // yet.
    player.tap("yinsi_lianjie");
    EXPECT_TRUE(canBeSeen(findNode("video_loading")));
    player.waitForNetwork(isShown("scroll_view"));
    EXPECT_EQ(player.node<Label>("info").text(), "We keep nothing.\n");
    EXPECT_EQ(findNode("video_loading"), nullptr);

    // The button lies under the open policy page and must not hear this tap.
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
    // Entering the home screen a second time must not ask again, as the count of 1 shows.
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
        // Looked up by type among the direct children of the scene, so this tells the page itself
        // from other dialogs that also have a "close" button.
        return std::ranges::any_of(player.scene().children(), [](const Node* node) {
            return dynamic_cast<const YinSiZhengCeKuangView*>(node) != nullptr;
        });
    };
    // The finger goes down on the privacy button, the other dialog opens meanwhile, and lifting
    // the finger then opens the policy as the newest of the two. The ASSERT inside leaves only
    // this lambda, not the test.
    const auto openPolicyOver = [&](const std::function<void()>& openDialog) {
        player.press(centreOf(player.node("privacy")), 1);
        openDialog();
        player.wait(1);
        player.release(1);
        ASSERT_TRUE(policyIsOpen());
    };

    // The exit dialog opened first and lies beneath: the first "close" belongs to the policy and
    // the second to the exit dialog.
    openPolicyOver([&] { player.pressBack(); });
    player.tap("close");
    EXPECT_FALSE(policyIsOpen());
    player.tap("close");
    player.wait(1);
    ASSERT_EQ(player.scene().child("tuichu_view"), nullptr);

    // Here a third dialog comes over the policy. The first "close" must go to that exit dialog and
    // the second to the policy, while the page of apps at the bottom stays open.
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

TEST(Policy, TurnsHtmlIntoLinesAndOnlyRealCharacterReferencesIntoSpaces) {
    const TestEngine engine;
    // The longest reference that still becomes a space: 30 characters between "&" and ";". A case
    // further down has 31 and stays as it is.
    const std::string longest = "&" + std::string(30, 'a') + ";";
    // Only "</p>" and "<br/>" break the line; other tags, "<br>" and "<br />" among them, vanish
    // without a trace. Tags go before references are read: "&a<i;>b;c" becomes "&ab;c" and then "
    // c". A reference needs a name that starts with a letter, or a number whose digits are all
    // valid, so "&#12a;" and "&1a;" stay. The text ends with a line break, but none is added where
    // "</p>" has just left one, so both "" and "</p>" give a single one.
    const std::pair<std::string, std::string> cases[] = {
        {"<p>Hello &amp; bye</p><p>A<br/>B</p>", "Hello   bye\nA\nB\n"},
        {"", "\n"},
        {"</p>", "\n"},
        {"<p>A</p></p>rest", "A\n\nrest\n"},
        {"A<br>B<br />C", "ABC\n"},
        {"x > 1 <b>y</b> < 2", "x > 1 y < 2\n"},
        {"a; b &nbsp;&lt;c & d", "a; b   c & d\n"},
        {"&a<i;>b;c", " c\n"},
        {"We keep A & B. We never sell your data; ever.", "We keep A & B. We never sell your data; ever.\n"},
        {"&#169; 2026 &#x2F;&#X2f;", "  2026   \n"},
        {longest + "b", " b\n"},
        {"a&" + std::string(31, 'a') + ";b", "a&" + std::string(31, 'a') + ";b\n"},
        {"&; &#; &#x; &#12a; &1a; &a-b; &a b;", "&; &#; &#x; &#12a; &1a; &a-b; &a b;\n"},
        {"&&amp;;", "& ;\n"},
        {"Terms &", "Terms &\n"},
    };
    for (const auto& [html, text] : cases) {
        policy().decodeNeiRong(html);
        EXPECT_EQ(policy().getYinSiNeiRong(), text) << html;
    }
}

TEST(Policy, KeepsItsTextWhateverElseTheServerAnswers) {
    const TestEngine engine;
    policy().setYinSiNeiRong("kept\n");
    // This body is well formed and would replace the text, so only the failed request can be the
    // reason to keep it.
    policy().onResponseCallback({.ok = false, .body = R"({"data": {"p_content": "an error page"}})"});
    // From no JSON at all, through JSON of the wrong shape, to 200,000 open brackets, which would
    // exhaust the stack of a parser that recurses without a limit.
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

TEST(Policy, ReachesTheLogOnlyWithVisibleEscapes) {
    const TestEngine engine;
    std::vector<std::string> lines;
    engine::log::setSink([&lines](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
    policy().onResponseCallback(
        {.ok = true,
         .body = R"({"data": {"p_content": "<p>Ours\u001b]0;owned\u0007\u001b[2J\r\u007f</p>"}})"});
    engine::log::setSink({});
    // Escaping belongs to the log alone. The stored text keeps its control characters and leaves
    // it to the page to drop them.
    EXPECT_EQ(policy().getYinSiNeiRong(), "Ours\x1b]0;owned\x07\x1b[2J\r\x7f\n") << "the text itself is kept";
    // The logged line holds the HTML as it came, tags included, with each control character
    // written out as \x and two digits.
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.ends_with("neirong:<p>Ours\\x1b]0;owned\\x07\\x1b[2J\\x0d\\x7f</p>");
    })) << fmt::format("{}", fmt::join(lines, "\n"));
}

TEST(Policy, ShowsNoCharacterThatWouldTurnItsWordsRoundOrShowAsABox) {
    Player player;
    player.startAt(CURRENTSCENE::Home);
    // Holds a direction override, an isolate, their ends, control characters, a line separator,
    // and two emoji joined by U+200D. Only the joiner may stay, as the emoji would fall apart
    // without it. The literal is split before "evil" and "end" because their "e" would be read as
    // one more digit of the hex escape.
    policy().decodeNeiRong(
        "<p>Keep \xe2\x80\xae"
        "evil txt.exe\xe2\x80\xac or \xe2\x81\xa7this\xe2\x81\xa9</p>"
        "<p>\x1b]0;title\x07 next\xe2\x80\xa8line \xc2\x85"
        "end \xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7</p>");
    player.tap("privacy");
    waitForWholeText(player);
    player.shot("page");
    std::string shown;
    for (const Label* label : policyLabels(player)) shown += label->text();
    EXPECT_EQ(
        shown,
        "Keep evil txt.exe or this\n]0;title nextline end \xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7\n");
}

TEST(Policy, AsksASlowServerOnceWhileThePageWaits) {
    AppServer server;
    // The request is never answered, so it stays pending for the whole test.
    server.answer(kPolicyTarget, {.hangs = true});
    Player player({.server = server.address()});
    player.startAt(CURRENTSCENE::Home);
    player.tap("privacy");
    EXPECT_TRUE(canBeSeen(findNode("video_loading")));
    player.waitForNetwork({"the home screen's request",
                           [&] { return std::ranges::count(server.requests(), kPolicyTarget) == 1; }});
    // Time enough for an impatient page to send a second request of its own.
    player.wait(5);
    // Another request would be under way beside the one that never ends.
    EXPECT_EQ(player.engine().http().pending(), 1);
    EXPECT_EQ(std::ranges::count(server.requests(), kPolicyTarget), 1);
    EXPECT_TRUE(canBeSeen(findNode("video_loading")));
}

TEST(Policy, OneThatWouldFailAgainIsAskedOnceAPageWhichThenShowsNoText) {
    // Two answers that a repeat would not improve: a status of 404, and a policy of 600,000
    // letters, which is over the limit.
    const std::pair<const char*, AppServer::Answer> cases[] = {
        {"refused", {.status = 404}},
        {"too long", {fmt::format(R"({{"data": {{"p_content": "{}"}}}})", std::string(600'000, 'W'))}},
    };
    for (const auto& [what, answer] : cases) {
        // A page that opens while the home screen's request is under way waits for that one's answer.
        for (const bool homeStillAsks : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {}", what,
                                     homeStillAsks ? "opened while the home screen asks"
                                                   : "opened after the home screen's answer"));
            AppServer server;
            AppServer::Answer held = answer;
            // Holding the answer keeps the home screen's request under way until the page is open;
            // letting it go then has to serve both.
            held.held = homeStillAsks;
            server.answer(kPolicyTarget, held);
            Player player({.server = server.address()});
            player.startAt(CURRENTSCENE::Home);
            const auto asked = [&] { return std::ranges::count(server.requests(), kPolicyTarget); };
            if (homeStillAsks) {
                // The request must have reached the server before the page opens, or the page
                // might be the one to ask first.
                player.waitForNetwork({"the home screen's request", [&] { return asked() == 1; }});
            } else {
                player.waitForNetwork(
                    {"the home screen's answer", [&] { return player.engine().http().pending() == 0; }});
            }
            player.tap("privacy");
            if (homeStillAsks) {
                EXPECT_TRUE(canBeSeen(findNode("video_loading")));
                server.letHeldAnswersGo();
            }
            player.waitForNetwork(isShown("scroll_view"));
            EXPECT_FALSE(canBeSeen(findNode("video_loading")));
            EXPECT_EQ(player.node<Label>("info").text(), "");
            // Ten seconds in which a page that tried again would show up in the count.
            player.wait(10);
            player.waitForNetwork({"every answer", [&] { return player.engine().http().pending() == 0; }});
            // Once for the home screen, and once for the page unless it could wait for that one.
            EXPECT_EQ(asked(), homeStillAsks ? 1 : 2);
        }
    }
}

TEST(Policy, AServerThatFailsForNowIsAskedEverLessOftenWhileThePageWaits) {
    struct Case {
        const char* what;
        // Counts only where no raw text is given; the rows with raw text leave it at 0.
        int status;
        /// What a server that is no promotion server sends in place of an answer.
        std::optional<std::string> raw;
    } const cases[] = {
        {"busy", 503, {}},
        {"too many requests", 429, {}},
        {"no status line", 0, R"({"data": {"p_content": "<p>We keep nothing.</p>"}})"},
        {"a status line of nonsense", 0, "HTTP/1.1 abc OK\r\n\r\nWe keep nothing."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const FailingServer server(
            test.raw, [&](AppServer& app) { app.answer(kPolicyTarget, {.status = test.status}); });
        const std::string address = server.address();
        Player player({.server = address});
        player.startAt(CURRENTSCENE::Home);
        const std::string url = address + kPolicyTarget;
        // The home screen's own request has to be over first, so that the waits measured below
        // belong to the page.
        player.waitForNetwork(
            {"the home screen's answer", [&] { return player.engine().http().pending(url) == 0; }});
        player.tap("privacy");
        // Then after 1, 2 and 4 seconds, at the first of the page's looks, one every 0.5 seconds, when the
        // wait is over.
        expectDoubling(waitsBetweenRequests(player, url, 3), 0.5, 0.5 + 2.0 / 60, 1);
        EXPECT_TRUE(canBeSeen(findNode("video_loading")));
    }
}

/// A policy that the page shows from its top to its end, on a phone.
struct LongPolicy {
    const char* name;
    Device device;
    // A function rather than a string, so the long texts are built only when their own test runs.
    std::string (*html)();
    /// How the first label begins, as soon as the page is open.
    const char* start;
    /// Whether the lines, one label under the other, stand where one label with all the text would put them.
    bool asInOneLabel = false;
};

const LongPolicy kLongPolicies[] = {
    {"Real", kPhone,
     [] {
         // Each tenth paragraph is followed by an empty one, so blank lines are also compared with
         // the single label.
         std::string html;
         for (int paragraph = 1; paragraph <= 40; ++paragraph) {
             html += fmt::format(
                 "<p>{}. We keep what you choose in the game on this phone, and nothing "
                 "else.<br/>We never sell it &amp; never show it to anyone.</p>",
                 paragraph);
             if (paragraph % 10 == 0) html += "<p></p>";
         }
         return html + "The end.";
     },
     "1. We keep", true},
    {"Unbroken", kTallPhone,
     [] {
         // 100,000 letters without a space have no place to break, so the page has to cut them
         // itself.
         std::string html = "<p>" + std::string(100'000, 'W') + " The end.</p>";
         // Combining marks pile onto one letter and have nowhere to break either.
         for (int mark = 0; mark < 10'000; ++mark) html += "\xcc\x81";
         return html;
     },
     "WWWW"},
    {"ManyParagraphs", kTallPhone,
     [] {
         // Repeats the sentence until 200,000 bytes are reached. The "&nbsp;" becomes a plain
         // space and the bold tags vanish, so the page begins with "We keep nothing".
         std::string html;
         while (html.size() < 200'000)
             html += "<p>We&nbsp;keep <b>nothing</b> at all, and what we do not keep we cannot lose.</p>";
         return html + "The end.";
     },
     "We keep nothing"},
};

void PrintTo(const LongPolicy& policy, std::ostream* out) { *out << policy.name; }

class PolicyPage : public testing::TestWithParam<LongPolicy> {};

INSTANTIATE_TEST_SUITE_P(Policy, PolicyPage, testing::ValuesIn(kLongPolicies),
                         [](const auto& test) { return test.param.name; });

TEST_P(PolicyPage, ShowsTheTopAtOnceAndTheWholeTextToItsEnd) {
    Player player({.device = GetParam().device});
    player.startAt(CURRENTSCENE::Home);
    // Processor time rather than time on the clock, so a busy machine does not fail the limit of
    // half a second. Building the HTML is included.
    const std::clock_t start = std::clock();
    policy().decodeNeiRong(GetParam().html());
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC / 2);
    player.tap("privacy");

    const auto& info = player.node<Label>("info");
    const Rect view = player.node("scroll_view").worldBox();
    // The scrolling area must end below the bar "tiao", with one unit allowed for rounding;
    // otherwise text would slide over the bar.
    EXPECT_LE(view.top(), player.node("tiao").worldBox().origin.y + 1);
    EXPECT_TRUE(info.text().starts_with(GetParam().start)) << "the first lines show at once";
    // Only the height matters here; the middle of the view's width merely makes a point of it.
    EXPECT_TRUE(view.contains({view.size.width / 2, info.worldBox().top()}));
    player.shot("top");

    const float height = waitForWholeText(player);
    if (GetParam().asInOneLabel) {
        // One label with all the text, in the same style and 640 wide, says how high the page
        // ought to be. Its height is in the label's own units, so it is scaled by the ratio of the
        // first label's height in the window to its own.
        const auto whole = make<Label>(policy().getYinSiNeiRong(), info.style());
        whole->setSize({640, 0});
        EXPECT_NEAR(height, whole->size().height * info.worldBox().size.height / info.size().height, 1);
    }
    scrollToTheEnd(player);
    player.shot("end");
    // Shows that the scrolling range reaches the last line, which a range computed from the first
    // label alone would not.
    EXPECT_TRUE(view.contains({view.size.width / 2, textEnd(player)}));
}

}  // namespace
