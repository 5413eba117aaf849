/*
 * Writes a small scene to the resource folder, loads it as a tree of nodes and plays its timeline
 * on that tree. The tree and the timeline are read by separate calls on the same file name, and
 * the tracks find their nodes by child indexes counted from the root. Damaged files go through
 * both calls too.
 */
#include "engine/files/scene_file.h"

#include "engine/files/resources.h"
#include "engine/text/label.h"
#include "support/engine_test.h"

namespace {

// The clip covers frames 30 to 60 of the timeline. The last track leads to an eighth child of the
// sprite, which has just one, so playing has to cope with a track without a node.
constexpr const char* kScene = R"({
  "root": {"kind": "node", "size": [680, 1210], "children": [
    {"kind": "sprite", "name": "ren", "tag": 3, "picture": "red.png", "position": [10, 20], "opacity": 254,
     "children": [{"kind": "text", "name": "text", "key": "3_5", "visible": false}]}]},
  "timeline": {"length": 60, "clips": {"back": [30, 60]}, "tracks": [
    {"node": [0], "property": "position", "keys": [
      {"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [60, 0]}, {"frame": 60, "value": [60, 80], "ease": "QuadIn"}]},
    {"node": [0], "property": "picture", "keys": [{"frame": 0, "value": "red.png"}, {"frame": 45, "value": "blue.png"}]},
    {"node": [0, 7], "property": "opacity", "keys": [{"frame": 0, "value": [0]}]}]}})";

struct SceneFileTest : EngineTest {
    SceneFileTest() {
        std::filesystem::create_directory(resources / "common");
        addPicture("common/red.png", Image(4, 6, kRed));
        addPicture("blue.png", Image(8, 8, kBlue));
        // Lets the scene name red.png without its folder, while blue.png is found in the main one.
        engine().resources().addSearchPath("common");
        resources.write("scene.csb", kScene);
    }
};

TEST_F(SceneFileTest, BuildsTheTreeWithTranslatedLabels) {
    engine().language().translate = [](const std::string& key) { return "text of " + key; };
    const auto root = loadScene("scene.csb");
    EXPECT_EQ(root->size(), (Size{680, 1210}));
    const auto& figure = root->part<Sprite>("ren");
    // The position is the picture's middle: 10 - 4 / 2 = 8 and 20 - 6 / 2 = 17.
    EXPECT_EQ(figure.boundingBox(), (Rect{{8, 17}, {4, 6}}));
    EXPECT_EQ(figure.tag(), 3);
    EXPECT_EQ(figure.opacity(), 254);
    EXPECT_EQ(root->part<Label>("ren/text").text(), "text of 3_5");
    EXPECT_FALSE(root->part("ren/text").isVisible());
    EXPECT_THAT(engine().resources().faults(), IsEmpty());
}

TEST_F(SceneFileTest, PlaysAClipAndStaysOnItsLastFrame) {
    Node& root = scene().addChild(loadScene("scene.csb"));
    const auto& figure = root.part<Sprite>("ren");
    root.run(playTimeline("scene.csb", "back"));
    step(14);
    EXPECT_EQ(figure.picture(), "red.png");
    step();
    // Fifteen steps into the clip is frame 45, half way from 30 to 60. QuadIn, given on the later
    // key, makes that a quarter of the way: 80 * 0.25 = 20.
    EXPECT_THAT(figure.position(), isAt(60, 20));
    EXPECT_EQ(figure.picture(), "blue.png");
    wait(1);
    EXPECT_THAT(figure.position(), isAt(60, 80));
}

TEST_F(SceneFileTest, ABrokenFileIsReportedAndGivesAnEmptyNode) {
    // Nothing, the wrong kind of value, a text cut short, and nesting deep enough to exhaust the
    // stack of a parser that recurses without a limit. The lengths differ, so each gets a file
    // name of its own.
    const std::string damaged[] = {"", "[]", R"({"root": 5})", std::string(kScene).substr(0, 200),
                                   std::string(1000000, '[')};
    for (const std::string& contents : damaged) {
        const std::string name = std::to_string(contents.size()) + ".csb";
        resources.write(name, contents);
        Node& root = scene().addChild(loadScene(name));
        // A timeline that cannot be read takes no time, and repeating it for ever must not hang
        // the step.
        root.run(forever(playTimeline(name)));
        step();
        EXPECT_THAT(root.children(), IsEmpty());
        EXPECT_TRUE(engine().resources().faults().contains(name));
    }
}

}  // namespace
