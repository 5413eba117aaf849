/*
 * Runs AppManager against a local server and checks how it loads its three lists of promoted apps
 * and their icons: what is filtered out, what is asked for again and when it gives up. Nothing is
 * requested until SDKManager::onAppList() reports the installed apps; the lists come next, then
 * the icons they name. A test therefore sets the server's answers first, then reports the
 * installed apps, and then steps the player until the network has settled. Many checks count the
 * requests the server saw, as that is where a needless or missing retry shows.
 */
#include "game/services/app_manager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>
#include <thread>

#include "game/services/sdk_manager.h"
#include "request_timing.h"
#include "support/app_server.h"
#include "support/player.h"

namespace {

using testing::ElementsAre;

class AppLists : public testing::Test {
protected:
    static AppManager& apps() { return AppManager::getInstance(); }

    // Stepping before looking at the pending requests gives the game time to send those that the
    // last answers led to. Otherwise the wait could end between a list and its icons.
    void load(std::string_view installed = {}) {
        SDKManager::getInstance().onAppList(installed);
        player.waitForNetwork({"the lists and icons", [this] {
                                   player.step(3);
                                   return player.engine().http().pending() == 0;
                               }});
    }

    /// Until the poller has nothing left to ask for.
    void loadIcons() {
        // Looks only at the hot list, and is met at once if that list is empty, so the list must
        // have arrived before. An image that is set but empty counts as settled; only an unset one
        // is still awaited.
        player.waitForNetwork({"the icons", [] {
                                   return std::ranges::all_of(apps().huoBaoApps().apps,
                                                              [](const auto& app) { return !!app.image; });
                               }});
    }

    static std::vector<std::string> names(const AppList& list) {
        std::vector<std::string> result;
        for (const APP_TYPE& app : list.apps) result.push_back(app.app_name);
        return result;
    }

    // Must stand before the player, who needs its address. Members are destroyed in reverse order,
    // so the server also outlives the player.
    AppServer server;
    Player player{{.server = server.address()}};
};

TEST_F(AppLists, LeaveOutWhatIsInstalledRepeatedOrOfTheWrongShape) {
    // Puts the id as raw text in front of the fields of an ordinary app, whose opening brace
    // substr(1) removes. That allows ids such as 1e99999 that no number type could hold.
    const auto withId = [this](std::string_view id, const std::string& name) {
        return fmt::format(R"({{"app_id":{},)", id) + server.app(name, name, "/tea").substr(1);
    };
    server.answer(AppServer::kExit, AppServer::listOf({server.app("Owned", "owned", "/tea")}));
    server.answer(AppServer::kNew, AppServer::listOf({}));
    // An app whose number is no whole one of 32 bits, even one too large for any reader, is of the wrong
    // shape and costs the others nothing; text that looks like such a number stays text, and no number counts
    // as 0.
    server.answer(AppServer::kHot,
                  AppServer::listOf({"7", "[]", R"({"app_name": 3})", withId("1e99999", "Huge"),
                                     withId("null", "Null"), withId("0.5", "Half"), withId("1e300", "Large"),
                                     withId("2147483648", "Past"), withId(R"("7")", "Text"),
                                     withId("true", "Flag"), withId("-12", "1e99999"), withId("5.0", "Whole"),
                                     server.app("A", "a", "/tea"), server.app("Owned", "owned", "/tea"),
                                     server.app("A again", "a", "/tea"), server.app("B", "Owned", "/tea")}));
    // A second goes by without a request for the hot list, because the installed apps are not
    // known yet.
    player.wait(1);
    EXPECT_THAT(server.requests(), testing::Not(testing::Contains(AppServer::kHot)));
    load("other,owned");

    // "Owned" is installed and "A again" repeats the package a. "B" stays, as its package "Owned"
    // differs from the installed "owned" in its capital letter.
    EXPECT_THAT(names(apps().huoBaoApps()), ElementsAre("1e99999", "Whole", "A", "B"));
    EXPECT_EQ(apps().huoBaoApps().apps[0].app_id, -12);
    EXPECT_EQ(apps().huoBaoApps().apps[1].app_id, 5);
    EXPECT_EQ(apps().huoBaoApps().apps[2].app_id, 0);
    // The exit list did bring an app, so this is true although the filter left none of it. The new
    // list was empty from the start.
    EXPECT_TRUE(apps().IsTuiChu());
    EXPECT_EQ(apps().tuiChuApps().count(), 0);
    EXPECT_FALSE(apps().IsXin());
    load();
    // An empty list is a final answer, so a second report of the installed apps does not ask for
    // it again.
    EXPECT_EQ(std::ranges::count(server.requests(), AppServer::kNew), 1);
}

TEST_F(AppLists, IconsComeInTurnAndAUselessOneDoesNotHoldUpTheRest) {
    // A proper picture, but too wide to be taken as an icon.
    ASSERT_FALSE(Image(2048, 8).savePngAsNewFile(player.dataFolder.path() / "huge.png"));
    server.answer("/huge", {player.dataFolder.read("huge.png")});
    server.answer("/garbage", {"not a picture"});
    server.answer(AppServer::kExit,
                  AppServer::listOf({server.app("A", "a", "/tea"), server.app("B", "b", "/garbage")}));
    server.answer(AppServer::kNew, AppServer::listOf({server.app("C", "c", "/huge"),
                                                      server.app("D", "d", "file:///etc/passwd")}));
    server.answer(AppServer::kHot,
                  AppServer::listOf({server.app("Twin", "e", "/gems"), server.app("Twin", "f", "/gems")}));
    load();
    loadIcons();

    auto icons = server.requests();
    std::erase_if(icons, [](const std::string& target) { return target.starts_with("/port"); });
    // With the list requests removed, the icons remain in the order asked for: within the exit
    // list the last app comes first. The twins share one request, and the file address never
    // reaches the server.
    EXPECT_THAT(icons, ElementsAre("/garbage", "/tea", "/huge", "/gems"));
    EXPECT_FALSE(apps().tuiChuApps().apps[0].image->empty());
    // A useless icon ends as an empty image and not as an unset one, which would keep it waiting.
    EXPECT_TRUE(apps().tuiChuApps().apps[1].image->empty());
    for (const APP_TYPE& app : apps().xinApps().apps) EXPECT_TRUE(app.image->empty()) << app.app_name;
    EXPECT_EQ(apps().huoBaoApps().apps[0].image, apps().huoBaoApps().apps[1].image);
}

TEST_F(AppLists, IconsPastTheirBudgetAreNeverDecoded) {
    // Each icon takes 4,000,000 bytes; 16 of them fit into the 64 MiB budget, and the 17th would not.
    std::vector<std::string> icons;
    for (int index = 0; index < 20; ++index) {
        const std::string name = "big" + std::to_string(index);
        ASSERT_FALSE(Image(1000, 1000, {static_cast<std::uint8_t>(index), 9, 9, 255})
                         .savePngAsNewFile(player.dataFolder.path() / name));
        server.answer('/' + name, {player.dataFolder.read(name)});
        icons.push_back(server.app(name, name, '/' + name));
    }
    server.answer(AppServer::kHot, AppServer::listOf(icons));
    // The other lists cost nothing: their one app has no icon.
    server.answer(AppServer::kExit, AppServer::listOf({server.app("A", "a", "none")}));
    server.answer(AppServer::kNew, AppServer::listOf({server.app("B", "b", "none")}));
    load();
    // Ends only if the icons past the budget are settled too, as empty images.
    loadIcons();

    size_t kept = 0;
    size_t bytes = 0;
    for (const APP_TYPE& app : apps().huoBaoApps().apps) {
        kept += !app.image->empty();
        bytes += app.image->pixels().size_bytes();
    }
    // The budget is 67,108,864 bytes. Sixteen icons take 64,000,000, and one more would make
    // 68,000,000.
    EXPECT_EQ(kept, 16u);
    EXPECT_LE(bytes, size_t{64} << 20);
}

TEST_F(AppLists, OnlyWhatFailedIsAskedForAgain) {
    server.answer(AppServer::kExit, {.status = 503});
    SDKManager::getInstance().onAppList("");
    const auto isAskedTwice = [this](const std::string& target) -> Condition {
        // The target is captured by copy, because the condition is used after the string passed in
        // is gone.
        return {target + " again", [=, this] { return std::ranges::count(server.requests(), target) >= 2; }};
    };
    player.waitForNetwork(isAskedTwice(AppServer::kExit));
    server.answer("/late", {.status = 503});
    server.answer(AppServer::kExit, AppServer::listOf({server.app("Late", "late", "/late")}));
    player.waitForNetwork(isAskedTwice("/late"));
    // This is no picture, but an answer that arrives settles the icon, where a 503 has it asked
    // for again.
    server.answer("/late", {"anything"});
    loadIcons();
    // The hot list came at the first attempt, so the retries of the exit list and its icon must
    // not fetch it again.
    EXPECT_EQ(std::ranges::count(server.requests(), AppServer::kHot), 1);
}

TEST_F(AppLists, APageNeverWaitsForAnIconThatFailedThoughItIsAskedForAgain) {
    server.answer("/late", {.status = 503});
    server.answer(AppServer::kExit, AppServer::listOf({server.app("Late", "late", "/late")}));
    SDKManager::getInstance().onAppList("");
    player.waitForNetwork({"the exit list", [] { return apps().IsTuiChu(); }});
    // No attempt has failed yet, so a page may still hold back for the icon. After the first
    // failure it may not, even though the retries go on.
    EXPECT_TRUE(apps().isIconWorthWaitingFor(apps().tuiChuApps(), 0));
    // While it is asked for again, the pages still show an empty frame in its place.
    player.waitForNetwork(
        {"the icon asked for again", [this] { return std::ranges::count(server.requests(), "/late") >= 2; }});
    EXPECT_FALSE(apps().isIconWorthWaitingFor(apps().tuiChuApps(), 0));
}

TEST_F(AppLists, AListIsAskedForAgainOnlyWhereThatCouldHelp) {
    struct Case {
        const char* what;
        AppServer::Answer answer;
        bool again;
    } const cases[] = {
        {"too long to read", {std::string(600 << 10, ' ')}, false},
        {"refused", {.status = 404}, false},
        {"forbidden", {.status = 403}, false},
        {"without a single app", AppServer::listOf({}), false},
        {"timed out", {.status = 408}, true},
        {"too many requests", {.status = 429}, true},
        {"a server error", {.status = 500}, true},
        {"busy, with a page longer than any list", {std::string(600 << 10, 'x'), 503, false, "1"}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Gives each case a fresh AppManager. The server stays and keeps its record, so requests
        // are counted from here on.
        player.restart();
        server.answer(AppServer::kExit, test.answer);
        const long before = std::ranges::count(server.requests(), AppServer::kExit);
        const auto asked = [&] { return std::ranges::count(server.requests(), AppServer::kExit) - before; };
        SDKManager::getInstance().onAppList("");
        // However long the answers take to come, the waits between them are counted in game time.
        if (test.again) {
            // Four requests mean three retries, and the list still counts as waiting and not as
            // given up.
            player.waitForNetwork({"the exit list a fourth time", [&] { return asked() >= 4; }});
            EXPECT_EQ(apps().tuiChuApps().state, ListState::Waiting);
        } else {
            player.waitForNetwork({"the exit list given up",
                                   [] { return apps().tuiChuApps().state == ListState::WillNotCome; }});
            // Retries come after 1, 2 and 4 seconds, so 20 seconds would be enough to show one.
            player.wait(20);
            EXPECT_EQ(asked(), 1);
        }
        EXPECT_FALSE(apps().IsTuiChu());
    }
}

TEST(PromotionRetry, AListOrAnIconThatFailedForNowIsAskedForAgainAfterWaitsThatDouble) {
    struct Case {
        const char* what;
        const char* target;
        /// What a server that is no promotion server sends in place of an answer; none for a 503.
        std::optional<std::string> raw;
    } const cases[] = {
        {"a list refused for now", AppServer::kExit, {}},
        {"a list without a status line", AppServer::kExit, R"({"data": {"apps": []}})"},
        {"a list with a status line of nonsense", AppServer::kExit, "\x16\x03\x01\x02garbage\r\n\r\n"},
        {"an icon refused for now", "/late", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const FailingServer server(test.raw, [&](AppServer& app) {
            app.answer(AppServer::kExit, AppServer::listOf({app.app("Late", "late", "/late")}));
            // Where the target is the exit list, this replaces the answer just set. For "/late"
            // the list still arrives and only its icon fails.
            app.answer(test.target, {.status = 503});
        });
        const std::string address = server.address();
        Player player({.server = address});
        SDKManager::getInstance().onAppList("");
        // After 1, 2 and 4 seconds; the icon poller looks every 0.02 seconds.
        expectDoubling(waitsBetweenRequests(player, address + test.target, 3), 1, 3.0 / 60);
    }
}

TEST_F(AppLists, AListThatComesGarbledIsAskedForAgainUntilItComesWhole) {
    // What a network's sign-in page or a proxy that cut the answer short would send.
    for (const char* garbled : {"<html>Sign in to the network</html>", R"({"data": {"apps": [{"app_na)"}) {
        player.restart();
        server.answer(AppServer::kExit, {garbled});
        // The wait below wants three more requests than this, so the garbled answer has been
        // refused at least twice before the whole list is offered.
        const long before = std::ranges::count(server.requests(), AppServer::kExit);
        SDKManager::getInstance().onAppList("");
        player.waitForNetwork({"the exit list again", [&] {
                                   return std::ranges::count(server.requests(), AppServer::kExit) >=
                                          before + 3;
                               }});
        server.answer(AppServer::kExit, AppServer::listOf({server.app("Back", "back", "/bakery")}));
        player.waitForNetwork({"the exit list", [] { return apps().IsTuiChu(); }});
        EXPECT_THAT(names(apps().tuiChuApps()), ElementsAre("Back"));
    }
}

TEST_F(AppLists, BadgesOfALongHotListKeepApartAndAnEmptyListDrawsNone) {
    // Each case pairs six badge positions with the index of the first that is too close to
    // another. In the second, the 4 at index 1 is close to the 3 at index 5, so neighbours in
    // value count wherever they stand.
    const std::pair<std::array<int, 6>, int> cases[] = {{{1, 6, 10, 20, 30, 40}, AppManager::kAllGood},
                                                        {{30, 4, 9, 12, 20, 3}, 1},
                                                        {{5, 5, 9, 12, 20, 30}, 0}};
    for (const auto& [badges, tooClose] : cases) {
        apps().Bottom_New = badges;
        EXPECT_EQ(apps().getNotGoodIndex(), tooClose);
    }

    server.answer(AppServer::kHot, server.samples(0, 15));
    load();
    EXPECT_EQ(apps().getNotGoodIndex(), AppManager::kAllGood);
    // The list has 15 apps, numbered from 0, so a badge at 15 or more would belong to none.
    EXPECT_LT(apps().Bottom_New.back(), 15);

    player.restart();
    server.answer(AppServer::kHot, AppServer::listOf({}));
    load();
    // With no apps to choose from, the six starting values stay as they are.
    EXPECT_THAT(apps().Bottom_New, ElementsAre(1, 6, 10, 20, 30, 40));
}

}  // namespace
