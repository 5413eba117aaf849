/*
 * Plays through the places that promote other apps: the corner of the home screen, the page of all
 * apps, the panel and the exit dialog. An app server feeds them lists that are full, short,
 * missing, oddly named or broken. The tests find the filled slots by walking the node tree, tap
 * them, and read from the recorded Java calls which link was opened. They also check that dialogs
 * stack and close in order, that the banner stays away meanwhile, and that requests do not pile up
 * when the server fails.
 */
#include <gmock/gmock.h>

#include <ctime>
#include <set>
#include <thread>

#include "game/app/layers.h"
#include "game/services/add_more_view.h"
#include "game/services/cai_ni_xi_huan_view.h"
#include "game/services/sdk_manager.h"
#include "request_timing.h"
#include "support/app_server.h"
#include "support/player.h"

namespace {

/// The slots below a node that show an app, in their order.
std::vector<Node*> filledSlots(const Node& root) {
    std::vector<Node*> slots;
    for (Node* child : root.children()) {
        // The slot itself must be visible, but the walk goes on below hidden nodes as well. A slot
        // comes before those nested in it.
        if (child->isVisible() && child->child("app_icon")) slots.push_back(child);
        std::ranges::copy(filledSlots(*child), std::back_inserter(slots));
    }
    return slots;
}

/// Waits until a view shows this many apps, and has come to rest.
std::vector<Node*> waitForApps(Player& player, const std::string& view, size_t count) {
    const auto slots = [&] { return filledSlots(player.node(view)); };
    // Waits for at least the count and compares exactly only after two more seconds, so that apps
    // arriving too many or too late are noticed. With a count of 0 the wait is over at once and
    // the two seconds are the real test.
    player.waitForNetwork({"the apps of " + view, [&] { return slots().size() >= count; }});
    player.wait(2);
    EXPECT_EQ(slots().size(), count);
    return slots();
}

/// The store page of the app that the slot shows is opened.
void expectOpensStore(Player& player, const Node& slot) {
    player.tap(slot);
    const AppManager& apps = AppManager::getInstance();
    // Found by name in the three lists, the last match winning, so this suits only lists in which
    // one name means one link. A name in none of them leaves the link empty, which the check of
    // its beginning reports.
    std::string link;
    for (const AppList* list : {&apps.tuiChuApps(), &apps.xinApps(), &apps.huoBaoApps()}) {
        const auto app = std::ranges::find(list->apps, slot.name(), &APP_TYPE::app_name);
        if (app != list->apps.end()) link = app->app_link;
    }
    ASSERT_TRUE(link.starts_with(AppServer::linkOf(""))) << slot.name();
    ASSERT_FALSE(player.java.calls.empty());
    EXPECT_EQ(player.java.calls.back(), "onApp " + link);
}

void tapAndWait(Player& player, std::string_view button) {
    player.tap(button);
    player.wait(1);
}

size_t differentNames(const std::vector<Node*>& slots) {
    std::set<std::string> names;
    for (const Node* slot : slots) names.insert(slot->name());
    return names.size();
}

bool wantsBanner() { return SDKManager::getInstance().getBannerVisible(); }

/// Whether a spinner turns in the view, be the view itself in sight or not.
bool showsSpinner(const Node& view) {
    // Goes down only through visible children, so a spinner inside a hidden part does not count.
    // The visibility of the view passed in is not looked at.
    return std::ranges::any_of(view.children(), [](const Node* child) {
        return child->isVisible() && (child->name() == "app_loading" || showsSpinner(*child));
    });
}

class Promotion : public testing::TestWithParam<Device> {
protected:
    void startAt(CURRENTSCENE scene, std::string_view installed = {}) {
        // The installed apps are handed over before the scene starts, so its views are filled with
        // that list already known.
        SDKManager::getInstance().onAppList(installed);
        player.startAt(scene);
    }

    // Declared before the player, which is built from its address and must be gone before the
    // server is.
    AppServer server;
    Player player{{.device = GetParam(), .server = server.address()}};
};

INSTANTIATE_TEST_SUITE_P(Windows, Promotion, testing::Values(kPhone, kTablet, kTallPhone),
                         [](const auto& test) { return nameOf(test.param); });

TEST_P(Promotion, TheHomeCornerAndTheMoreAppsPageFillScrollAndOpenLinks) {
    startAt(CURRENTSCENE::Home);
    player.wait(6);
    const auto corner = waitForApps(player, "addMoreView", 3);
    player.shot("home");
    EXPECT_EQ(differentNames(corner), 3u);
    for (const Node* slot : corner) expectOpensStore(player, *slot);

    player.tap("moregames");
    // 24 slots: four at the top, then the 20 hot apps, which is why the loop below starts at slot
    // 4.
    const auto slots = waitForApps(player, "app_view", 24);
    player.shot("page");
    const AppManager& apps = AppManager::getInstance();
    for (int index = 0; index < 20; ++index) {
        EXPECT_EQ(slots[4 + index]->name(), apps.huoBaoApps().apps[index].app_name);
        // A badge has to be there exactly when the index is listed in Bottom_New; one too many
        // fails as well as one missing.
        EXPECT_EQ(slots[4 + index]->child("badge") != nullptr,
                  std::ranges::count(apps.Bottom_New, index) > 0);
    }
    expectOpensStore(player, *slots.front());

    // The last slot starts below the window's lower edge, so reaching it proves that the page
    // scrolls.
    EXPECT_LT(centreOf(*slots.back()).y, 0);
    // Emptied so that the check after the swipes shows that dragging across slots opens no link.
    player.java.calls.clear();
    for (int swipe = 0; swipe < 2; ++swipe)
        player.swipe(windowSize().at({0.2f, 0.2f}), windowSize().at({0.2f, 0.85f}));
    player.wait(2);
    player.shot("page-end");
    EXPECT_THAT(player.java.calls, testing::IsEmpty());
    EXPECT_GT(slots.back()->part("name").worldBox().bottom(), 0);
    expectOpensStore(player, *slots.back());

    tapAndWait(player, "close");
    EXPECT_FALSE(player.scene().child("app_view"));
}

TEST_P(Promotion, TheDialogsShowRandomAppsAndKeepTheBannerAwayUntilTheLastHasGone) {
    startAt(CURRENTSCENE::Show);
    const auto panel = waitForApps(player, "cai_view", 6);
    player.shot("panel");
    EXPECT_EQ(differentNames(panel), 6u);
    expectOpensStore(player, *panel.back());

    player.pressBack();
    // One press already opens the exit dialog over the panel. The second must not stack another
    // one, as a single tap on "close" later leaves none.
    player.pressBack();
    const auto dialog = waitForApps(player, "tuichu_view", 3);
    EXPECT_EQ(differentNames(dialog), 3u);
    EXPECT_THAT(player.node("loading_node").children(), testing::IsEmpty());
    expectOpensStore(player, *dialog.front());

    tapAndWait(player, "more_apps");
    expectOpensStore(player, *waitForApps(player, "app_view", 24).front());
    tapAndWait(player, "close");
    ASSERT_FALSE(player.scene().child("app_view"));
    tapAndWait(player, "close");
    ASSERT_FALSE(player.scene().child("tuichu_view"));
    // The exit dialog has gone, but the panel beneath it is still open, so the banner has to wait.
    EXPECT_FALSE(wantsBanner());

    // The exit dialog opens while the panel is still on its way out.
    player.tap("btn_close");
    player.pressBack();
    waitForApps(player, "tuichu_view", 3);
    player.shot("exit");
    EXPECT_FALSE(findNode("cai_view"));
    EXPECT_FALSE(wantsBanner());
    // The exit button only reports the wish to leave to Java. In the test the dialog therefore
    // stays and still has to be closed.
    player.tap("tuichu");
    EXPECT_EQ(player.java.calls.back(), "onExit");
    tapAndWait(player, "close");
    EXPECT_TRUE(wantsBanner());

    player.shot("hud");
    tapAndWait(player, "moregames");
    EXPECT_TRUE(player.scene().child("app_view"));
}

TEST(PromotionExitDialog, TakesTheTouchesOverAPageThatWasOpenedWhileItLastLeft) {
    Player player;
    player.startAt(CURRENTSCENE::Gown);
    // The exit dialog is opened and closed once before the page opens, then opened again on top of
    // it. The last "close" must reach the dialog and not the page, whichever of them was first on
    // the screen.
    player.pressBack();
    player.wait(1);
    player.tap("close");
    tapAndWait(player, "moregames");
    player.pressBack();
    player.wait(1);
    tapAndWait(player, "close");
    EXPECT_FALSE(player.scene().child("tuichu_view"));
    EXPECT_TRUE(player.scene().child("app_view"));
}

TEST(PromotionShortLists, FillWhatTheyCanAndDoNotScroll) {
    AppServer server;
    // This app is reported as installed below and so drops out, leaving the two hot apps that are
    // expected in both places.
    server.answer(AppServer::kNew, AppServer::listOf({server.app("Owned", "owned", "/tea")}));
    // One name is far longer than a slot, and the other equals the name of the page's own close
    // button, which a lookup by name could confuse.
    server.answer(AppServer::kHot, AppServer::listOf({server.app(std::string(100'000, 'W'), "long", "/tea"),
                                                      server.app("close", "close", "/blank")}));
    server.answer("/blank", {"not a picture"});
    Player player({.server = server.address()});
    SDKManager::getInstance().onAppList("owned");
    player.startAt(CURRENTSCENE::Home);
    waitForApps(player, "addMoreView", 2);
    EXPECT_FALSE(showsSpinner(player.node("addMoreView")));

    player.tap("moregames");
    const auto slots = waitForApps(player, "app_view", 2);
    player.shot("page");
    const Vec2 place = centreOf(*slots.back());
    // A drag of 300 units must not move the page, as two apps leave nothing to scroll to.
    player.swipe(place, place + Vec2{0, 300});
    EXPECT_EQ(centreOf(*slots.back()), place);
    expectOpensStore(player, *slots.back());
}

TEST(PromotionListsThatWillNotCome, ShowNoAppsAndNoSpinnerWhileTheOtherListsFill) {
    AppServer server;
    // Without the new apps the corner has 2 in place of 3 and the page 20 in place of 24; the gaps
    // must not keep a spinner turning.
    server.answer(AppServer::kNew, {.status = 404});
    Player player({.server = server.address()});
    SDKManager::getInstance().onAppList("");
    player.startAt(CURRENTSCENE::Home);
    waitForApps(player, "addMoreView", 2);
    EXPECT_FALSE(showsSpinner(player.node("addMoreView")));
    player.tap("moregames");
    waitForApps(player, "app_view", 20);
    EXPECT_FALSE(showsSpinner(player.node("app_view")));
    tapAndWait(player, "close");

    // Not a list comes.
    player.restart();
    server.answerAllLists({.status = 404});
    // The server outlives the restart and keeps counting, so the earlier requests are subtracted
    // at the end. One more means that a refused list is not asked for again, although three views
    // wanted it.
    const long asked = std::ranges::count(server.requests(), AppServer::kHot);
    SDKManager::getInstance().onAppList("");
    player.startAt(CURRENTSCENE::Show);
    // Refused lists have to count as settled too, or the views would wait for ever.
    player.waitForNetwork({"the lists given up", [] {
                               const AppManager& apps = AppManager::getInstance();
                               return apps.tuiChuApps().isSettled() && apps.xinApps().isSettled() &&
                                      apps.huoBaoApps().isSettled();
                           }});
    player.waitFor(isShown("cai_view"));
    waitForApps(player, "cai_view", 0);
    player.pressBack();
    waitForApps(player, "tuichu_view", 0);
    tapAndWait(player, "more_apps");
    waitForApps(player, "app_view", 0);
    player.shot("nothing");
    for (const char* view : {"cai_view", "tuichu_view", "app_view"})
        EXPECT_FALSE(showsSpinner(player.node(view))) << view;
    EXPECT_FALSE(findNode("empty_shelves")) << "it says that games are on their way";
    EXPECT_EQ(std::ranges::count(server.requests(), AppServer::kHot) - asked, 1);
}

TEST(PromotionNames, EverySlotOpensTheAppItShowsWhateverTheNames) {
    // Two apps of one name, and one that bears the name of the views' own spinners.
    AppServer server;
    // The same three apps go into each list, so the page shows them twice, as 6 slots, while the
    // panel and the exit dialog show 3.
    server.answerAllLists(
        AppServer::listOf({server.app("Twin", "first", "/tea"), server.app("Twin", "second", "/bakery"),
                           server.app("app_loading", "third", "/tea")}));
    Player player({.server = server.address()});
    SDKManager::getInstance().onAppList("");
    player.startAt(CURRENTSCENE::Show);
    const auto linksOpenedBy = [&](const std::vector<Node*>& slots) {
        // A set of links rather than names: two slots called "Twin" that opened the same app would
        // leave one link missing. The same happens if a tap opens nothing, since the last call is
        // then merely read again.
        std::set<std::string> links;
        for (const Node* slot : slots) {
            player.tap(*slot);
            if (!player.java.calls.empty()) links.insert(player.java.calls.back());
        }
        return links;
    };
    const std::set<std::string> all = {"onApp " + AppServer::linkOf("first"),
                                       "onApp " + AppServer::linkOf("second"),
                                       "onApp " + AppServer::linkOf("third")};

    player.waitFor(isShown("cai_view"));
    EXPECT_EQ(linksOpenedBy(waitForApps(player, "cai_view", 3)), all);
    tapAndWait(player, "btn_close");
    player.pressBack();
    EXPECT_EQ(linksOpenedBy(waitForApps(player, "tuichu_view", 3)), all);
    tapAndWait(player, "more_apps");
    EXPECT_EQ(linksOpenedBy(waitForApps(player, "app_view", 6)), all);
}

TEST(PromotionLabel, IsCutAtAWholeCharacter) {
    const auto letters = [](size_t count) { return std::string(count, 'a'); };
    // The limit is in bytes, and each Chinese character takes three. After 33 letters one still
    // fits, making 36; after 34 it would make 37 and is left out whole. A name that begins with
    // two hyphens is cut to 35 bytes, while 40 plain letters are cut to 36.
    const std::pair<std::string, std::string> cases[] = {
        {"-" + letters(35), "-" + letters(35)},     {letters(40), letters(36)},
        {"--" + letters(38), "--" + letters(33)},   {letters(34) + "换装", letters(34)},
        {letters(33) + "换装", letters(33) + "换"},
    };
    for (const auto& [name, label] : cases) EXPECT_EQ(AddMoreView::labelFor(name), label);
}

// ---- A server that does not do its job

struct Trouble {
    const char* name;
    /// Null when there is no server at all.
    AppServer::Answer (*answer)();
};

void PrintTo(const Trouble& trouble, std::ostream* out) { *out << trouble.name; }

// From no server at all, through answers that never come or are no JSON, to brackets nested by the
// thousand and a body of 5 MiB.
const Trouble kTroubles[] = {
    {"Down", nullptr},
    {"Hangs", [] { return AppServer::Answer{.hangs = true}; }},
    {"Errors", [] { return AppServer::Answer{.body = "oops", .status = 500}; }},
    {"Garbage", [] { return AppServer::Answer{"\xff\xfe<html>{\"data\":"}; }},
    {"WrongShape", [] { return AppServer::Answer{R"({"data": {"apps": {"a": 1}}})"}; }},
    {"DeepJson", [] { return AppServer::Answer{std::string(100'000, '[') + std::string(100'000, ']')}; }},
    {"LongJson", [] { return AppServer::Answer{std::string(4'000'000, '[')}; }},
    {"Oversized", [] { return AppServer::Answer{std::string(5 << 20, ' ')}; }},
};

class PromotionTrouble : public testing::TestWithParam<Trouble> {};

INSTANTIATE_TEST_SUITE_P(Server, PromotionTrouble, testing::ValuesIn(kTroubles),
                         [](const auto& test) { return test.param.name; });

TEST_P(PromotionTrouble, EveryDialogStillClosesAndRequestsDoNotSpin) {
    // Optional, so that the case without a server can take it down after its address has been
    // given to the player. Requests then go to a port where nobody answers.
    std::optional<AppServer> server(std::in_place);
    std::optional<Player> player(std::in_place, PlayerOptions{.server = server->address()});
    GetParam().answer ? server->answerAllLists(GetParam().answer()) : server.reset();
    player->startAt(CURRENTSCENE::Home);
    player->wait(6);

    SDKManager::getInstance().onAppList("");
    // The game's own time, which is also what the bound on requests below is measured in.
    const double start = player->engine().time();
    player->stepper = inStepWithTheServer(*player, server ? &*server : nullptr);
    player->shot("home");
    player->pressBack();
    player->wait(2);
    player->shot("exit");
    tapAndWait(*player, "more_apps");
    player->shot("page");
    tapAndWait(*player, "close");
    tapAndWait(*player, "close");
    // The panel is added by hand, as the run stays on the home screen.
    UiLayer::getInstance().add<CaiNiXiHuanView>();
    player->wait(1);
    player->shot("panel");
    tapAndWait(*player, "btn_close");
    for (const char* view : {"app_view", "tuichu_view", "cai_view"}) EXPECT_FALSE(findNode(view)) << view;

    if (server) {
        // At most one request for each second of game time, and one more for the start: after 12
        // seconds no more than 13.
        EXPECT_LE(std::ranges::count(server->requests(), AppServer::kHot),
                  player->engine().time() - start + 1);
    }

    // The run ends while requests are still under way.
    player->pressBack();
    // Destroyed by hand while the server, if there is one, still runs, so that shutting down has
    // to cope with unfinished requests.
    player.reset();
}

}  // namespace
