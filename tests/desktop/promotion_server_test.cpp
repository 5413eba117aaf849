/*
 * Starts a PromotionServer on a folder and asks it over HTTP, first with the promotion folder
 * among the resources, then with a small one written for the test.
 */
#include "desktop/promotion_server.h"

#include <gmock/gmock.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>

#include "support/fetch.h"
#include "support/scratch_folder.h"

namespace desktop {
namespace {

// Text that does not parse leaves the document null, in which a Pointer finds nothing, so the
// checks for null below catch that too.
rapidjson::Document fetchJson(const std::string& url) {
    rapidjson::Document answer;
    answer.Parse(fetch(url).body.c_str());
    return answer;
}

TEST(PromotionServer, ServesThePolicyAndThreeListsWhoseIconsAllExist) {
    const PromotionServer server(RESOURCE_FOLDER "/promo");
    const auto policy = fetchJson(server.address() + "/port/api/protocal?p_type=1");
    const rapidjson::Value* html = rapidjson::Pointer("/data/p_content").Get(policy);
    ASSERT_TRUE(html);
    EXPECT_THAT(html->GetString(), testing::HasSubstr("settings.json"));

    for (const std::string type : {"1", "2", "5"}) {
        const auto list = fetchJson(server.address() + "/port/api/appList?type=" + type + "&source_id=4");
        const rapidjson::Value* apps = rapidjson::Pointer("/data/apps").Get(list);
        ASSERT_TRUE(apps && !apps->Empty()) << type;
        for (const auto& app : apps->GetArray()) {
            EXPECT_THAT(app["app_link"].GetString(), testing::StartsWith("https://example.com/"));
            // Fetches the icon from the very address that the list gives; a PNG file begins with
            // these four bytes.
            EXPECT_TRUE(fetch(app["app_image"].GetString()).body.starts_with("\x89PNG"))
                << app["app_name"].GetString();
        }
    }
}

TEST(PromotionServer, SortsAppsIntoTheirListsAndServesNothingElse) {
    const ScratchFolder folder;
    folder.write("icons/a.png", "icon");
    folder.write("catalogue.json",
                 R"([{"name": "A", "lists": "new hot"}, 7, {"name": "B", "lists": "hot"}])");
    const PromotionServer server(folder.path());

    // "A" names both lists and "B" only "hot", so type 2 gets one app and type 5 gets two. The 7,
    // which is no object, is counted in neither.
    EXPECT_EQ(fetchJson(server.address() + "/port/api/appList?type=2")["data"]["apps"].Size(), 1u);
    EXPECT_EQ(fetchJson(server.address() + "/port/api/appList?type=5")["data"]["apps"].Size(), 2u);
    // With %2F read as a slash, the last path would lead out of icons to the catalogue, which does
    // exist, so its 404 does not come from a file that is absent.
    for (const char* path :
         {"/port/api/appList?type=3", "/port/api/protocal", "/icons/..%2Fcatalogue.json"}) {
        EXPECT_EQ(fetch(server.address() + path).status, 404) << path;
    }
}

}  // namespace
}  // namespace desktop
