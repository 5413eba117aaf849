/*
 * Bakes small scenes over a shared set of pictures and compares parts of the JSON that comes out.
 * A drawing measures y downwards from the top, while a baked position is relative to the parent
 * and measures y upwards. The expected numbers follow from the boxes and shapes set up in the
 * fixture, so a change there shifts them.
 */
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <rapidjson/writer.h>

#include "bake/studio.h"

namespace {

class Scenes : public testing::Test {
protected:
    Scenes() {
        studio_.draw("a.svg", R"(<rect id="hat" x="22" y="12" width="16" height="6"/>)");
        // body.png has twice the pixels of its box, so its sprite needs a scale of 0.5. hat.png
        // has no box: its ink of 16 by 6 gains 2 on each side and covers x 20 to 40 and y 10 to
        // 20, with the centre at (30, 15). icon.png has no drawing to take a place from.
        studio_.write("art/a.pictures",
                      "box figure 0 0 100 200\n"
                      "common/body.png scale=2 | box=10,20,40,60\n"
                      "hat.png | a.svg#hat\n"
                      "icon.png size=8x8\n");
        studio_.write("scenes/subtrees/figure.xml", R"(
            <node name="figure" frame="figure" at="1 1">
              <sprite name="body" picture="body.png"><sprite name="hat" picture="hat.png"/></sprite>
              <sprite name="spare" picture="icon.png"/>
            </node>)");
    }

    /// Bakes the scene and compares parts of it, each named by a JSON pointer.
    void expect(const std::string& nodes, const std::map<std::string, std::string>& parts) {
        studio_.write("scenes/q/a.xml", R"(<scene size="300 400">)" + nodes + "</scene>");
        studio_.bake({"*.csb"});
        rapidjson::Document scene;
        scene.Parse(studio_.read("q/a.csb").c_str());
        for (const auto& [pointer, expected] : parts) {
            rapidjson::StringBuffer text;
            rapidjson::Writer writer(text);
            // A pointer that leads nowhere leaves the text empty, so an empty expectation means
            // that the part is absent.
            if (const auto* part = rapidjson::Pointer(pointer.c_str()).Get(scene)) part->Accept(writer);
            EXPECT_EQ(text.GetString(), expected) << pointer;
        }
    }

    Studio studio_;
};

// The body's box has its centre at (30, 50), which in a scene 400 high gives (30, 350). The hat's
// centre lies 20 right of the box's left edge and 65 above its bottom; in the body's doubled
// pixels that is (40, 130), and a scale of 2 undoes the parent's 0.5. The text's x and y already
// count upwards from the parent's corner and are only doubled. With anchor "0 1" the position is
// the box's top left corner, (10, 380).
TEST_F(Scenes, SpritesStandWhereAndAsLargeAsTheyWereDrawn) {
    expect(R"(<sprite picture="body.png">
                <sprite picture="hat.png"/>
                <text text="Hi" x="20" y="30" size="40 10" color="#ff8000" bold="true"/>
              </sprite>
              <sprite picture="body.png" anchor="0 1" scale="3"/>
              <sprite picture="icon.png" at="5 100"/>)",
           {{"/root/size", "[300,400]"},
            {"/root/children/0/position", "[30,350]"},
            {"/root/children/0/scale", "[0.5,0.5]"},
            {"/root/children/0/children/0/position", "[40,130]"},
            {"/root/children/0/children/0/scale", "[2,2]"},
            {"/root/children/0/children/1/position", "[40,60]"},
            {"/root/children/0/children/1/scale", "[2,2]"},
            {"/root/children/0/children/1/color", "[255,128,0]"},
            {"/root/children/0/children/1/bold", "true"},
            {"/root/children/1/position", "[10,380]"},
            {"/root/children/1/scale", "[1.5,1.5]"},
            {"/root/children/2/position", "[5,300]"}});
}

TEST_F(Scenes, APlacedNodeIsAPivotThatMovesNothing) {
    // The hat's centre is 10 right of the pivot and 5 below it, hence (10, -5): it stays where it
    // was drawn.
    expect(R"(<node at="20 10"><sprite picture="hat.png"/></node>)",
           {{"/root/children/0/position", "[20,390]"}, {"/root/children/0/children/0/position", "[10,-5]"}});
}

TEST_F(Scenes, AnIncludeCarriesItsFigureAlongAndChangesIt) {
    // The include's x and y win over the figure's own place. Once spare is dropped, extra follows
    // the body at index 1, and index 2 must be empty.
    expect(R"(<include subtree="figure" name="ren" x="7" y="8">
                <set node="body/hat" visible="false"><node name="pin"/></set>
                <drop node="spare"/>
                <node name="extra"/>
              </include>)",
           {{"/root/children/0/name", R"("ren")"},
            {"/root/children/0/position", "[7,8]"},
            {"/root/children/0/size", "[100,200]"},
            {"/root/children/0/anchor", "[0.5,0.5]"},
            {"/root/children/0/children/0/position", "[30,150]"},
            {"/root/children/0/children/0/children/0/visible", "false"},
            {"/root/children/0/children/0/children/0/children/0/name", R"("pin")"},
            {"/root/children/0/children/1/name", R"("extra")"},
            {"/root/children/0/children/2", ""}});
}

TEST_F(Scenes, TracksBecomeAbsoluteAndNameTheirNodeByIndexes) {
    // The body rests at (30, 350), so an offset of 4 -2 ends at (34, 348), and a key scale of 2
    // times its own 0.5 gives 1. The clip is no node, so the body is child 1. The last key sets
    // the length of 30, although the clip ends at 20.
    expect(R"(<clip name="wave" from="0" to="20"/>
              <node/>
              <sprite picture="body.png">
                <animate property="offset" keys="0: 0 0; 30: 4 -2 SineInOut;"/>
                <animate property="scale" keys="0: 2"/>
                <sprite><animate property="picture" keys="5: icon.png"/></sprite>
              </sprite>)",
           {{"/timeline/length", "30"},
            {"/timeline/clips", R"({"wave":[0,20]})"},
            {"/timeline/tracks/0/node", "[1]"},
            {"/timeline/tracks/0/property", R"("position")"},
            {"/timeline/tracks/0/keys/1", R"({"frame":30,"ease":"SineInOut","value":[34,348]})"},
            {"/timeline/tracks/1/keys/0/value", "[1,1]"},
            {"/timeline/tracks/2/node", "[1,0]"},
            {"/timeline/tracks/2/keys/0/value", R"("icon.png")"}});
}

TEST_F(Scenes, ASpriteFollowsItsInkWhetherOrNotThePictureIsBakedAgain) {
    expect(R"(<sprite picture="hat.png"/>)", {{"/root/children/0/position", "[30,385]"}});
    // The new name changes the scene but not the picture, so the hat's place must be found even
    // with nothing new to draw.
    expect(R"(<sprite name="remembered" picture="hat.png"/>)", {{"/root/children/0/position", "[30,385]"}});
    // The hat moves 10 to the right without changing shape, so its cropped picture looks the same.
    // The scene's text is unchanged too, and only the moved ink can cause the new position.
    studio_.draw("a.svg", R"(<rect id="hat" x="32" y="12" width="16" height="6"/>)");
    expect(R"(<sprite name="remembered" picture="hat.png"/>)", {{"/root/children/0/position", "[40,385]"}});
}

}  // namespace
