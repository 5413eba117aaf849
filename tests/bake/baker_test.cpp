/*
 * Runs the whole baker over small source trees and checks what it writes, skips, deletes and
 * reports. A Studio holds one tree: the tests put drawings, recipes and texts into it, bake, and
 * read the results back. Where a test bakes more than once the order of its steps matters, since
 * each outcome depends on what the earlier bakes left behind.
 */
#include "bake/studio.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

std::string twoSquares(const char* firstShade) {
    return fmt::format(R"svg(<linearGradient id="shade"><stop stop-color="{}"/></linearGradient>
        <rect id="s1" width="9" height="9" fill="url(#shade)"/><rect id="s2" width="9" height="9" fill="#111111"/>)svg",
                       firstShade);
}

// German is left out so that a caller can add its own line for it, or leave the gap as a fault.
std::string inEveryLanguageButGerman(const std::string& text) {
    std::string lines;
    for (const auto& code : bake::words("zh en ar pt es vi id ru fr ko ja th"))
        lines += code + ' ' + text + '\n';
    return lines;
}

TEST(Baker, RedoesOnlyWhatChanged) {
    Studio studio;
    studio.draw("a.svg", twoSquares("#ff0000"));
    // Each picture leans on different sources: x/1.png and x/2.png on the box, x/1.png also on the
    // gradient, and x/3.png on the palette but not on the box. The counts below follow from this.
    studio.write("art/a.pictures", "x/{n:1..2}.png | a.svg#s$n box=square\nx/3.png | a.svg#s2 palette=p.2");
    studio.write("art/b.pictures", "box square 0 0 9 9\npalette p.1 #111111\npalette p.2 #222222");
    studio.write("files/y/note.txt", "kept");
    // The pattern lets only x/1.png through, which leaves three for the full bake: x/2.png,
    // x/3.png and the note.
    EXPECT_EQ(studio.bake({"x/1*"}), 1);
    EXPECT_EQ(studio.bake(), 3);
    EXPECT_EQ(studio.bake(), 0);
    EXPECT_EQ(studio.read("y/note.txt"), "kept");

    studio.draw("a.svg", twoSquares("#00ff00"));
    EXPECT_EQ(studio.bake(), 1) << "only the first square uses the gradient";
    studio.write("art/b.pictures", "box square 0 0 8 8\npalette p.1 #111111\npalette p.2 #222222");
    EXPECT_EQ(studio.bake(), 2);
    studio.write("art/b.pictures", "box square 0 0 8 8\npalette p.1 #111111\npalette p.2 #333333");
    EXPECT_EQ(studio.bake(), 1);
    std::filesystem::remove(studio.folder / "res/x/2.png");
    EXPECT_EQ(studio.bake(), 1);

    // Sources and results move together to another path, so nothing is baked again only if the
    // check for changes does not depend on where the folder lies.
    const Studio elsewhere;
    std::filesystem::copy(studio.folder.path(), elsewhere.folder.path(),
                          std::filesystem::copy_options::recursive);
    EXPECT_EQ(elsewhere.bake(), 0);
}

TEST(Baker, RemovesItsOwnFilesOnceTheirSourceIsGone) {
    Studio studio;
    studio.write("art/a.pictures", "old/a.png size=1x1");
    studio.bake();
    studio.folder.write("res/stranger.txt", "");

    // The misspelt option makes the recipe fail, and a failing recipe must not be taken for a
    // deleted one. Only the empty file below removes the picture, and with it the folder.
    studio.write("art/a.pictures", "old/a.png sise=1x1");
    studio.tryBake();
    EXPECT_TRUE(studio.has("old/a.png"));
    studio.write("art/a.pictures", "");
    studio.bake();
    EXPECT_FALSE(studio.has("old"));
    EXPECT_TRUE(studio.has("stranger.txt"));
}

TEST(Baker, WritesTextTablesAndParticlesAsPropertyLists) {
    Studio studio;
    // A '#' opens a comment at the start of a line but is plain text in "Nr. #1". The source holds
    // a backslash and an n, which must come out as a real line feed.
    studio.write("text/a.text",
                 "# story\n[1_3]\n" + inEveryLanguageButGerman("Hi") + "de Nr. #1 & <2>\\nTschüss\n");
    studio.write("art/a.pictures", "particle/star.png size=1x1");
    // The child comes before the base it is like, so their order must not matter. It takes over
    // textures and colours but replaces life, whose single 2 fills both values.
    studio.write("particles/a.particles",
                 "[child.plist]\nlike base.plist\nlife 2\n"
                 "[base.plist]\ntextures star.png\ncolors #ff0000 #00ff00  # two\nlife 0.5 1\n");
    studio.bake();
    EXPECT_THAT(studio.read("language/language_deyu.xml"),
                HasSubstr("<array>\n<dict><key>id</key><string>1_3</string>"
                          "<key>info</key><string>Nr. #1 &amp; &lt;2&gt;\nTschüss</string></dict>"));
    EXPECT_THAT(studio.read("child.plist"),
                AllOf(HasSubstr("<key>life</key><array><real>2</real><real>2</real></array>"),
                      HasSubstr("<array><string>#ff0000</string><string>#00ff00</string></array>"),
                      HasSubstr("<string>star.png</string>"), Not(HasSubstr("like"))));
}

TEST(Baker, ReportsEveryFaultWithItsPlaceOnEveryRunAndBakesTheRest) {
    Studio studio;
    studio.draw("a.svg",
                "<rect id='ok' width='5' height='5'/><g id='blank'/>\n<rect id='loose' fill='url(#gone)'/>");
    studio.write("art/broken.svg", "<svg>\n<g></svg>");
    studio.write("art/a.pictures", R"(good.png | a.svg#ok
b.png | a.svg#absent
c.png | a.svg#ok blur=2
d.png | a.svg#ok palette=none.1
e.png | nowhere.svg
good.png size=1x1
../out.png size=1x1
f.png | a.svg#ok-$n
g.png | a.svg#blank
palette p.1 #000000 #111111
palette p.2 #000000
h.png | a.svg#loose
i.png | broken.svg)");
    studio.write("text/a.text", "[k]\n" + inEveryLanguageButGerman("Hi") + "xx Hi\n[k]");
    studio.write("particles/a.particles", R"([a.plist]
textures none.png
[b.plist]
wobble 3
[c.plist]
like c.plist)");
    studio.write("files/a.fnt", "0 good.png\n1 one.png\n");
    studio.write("scenes/subtrees/loop.xml", "<include subtree='loop'/>");
    studio.write("scenes/subtrees/leaf.xml", "<node/>");
    studio.write("scenes/a.xml", R"(<scene>
        <sprite picture="none.png"/>
        <text key="nokey" align="left"/>
        <particles file="none.plist"/>
        <bitmap-text font="none.fnt"/>
        <node picture="good.png"/>
        <button/>
        <include subtree="leaf"><drop node="arm"/></include>
        <include subtree="loop"/>
        <animate property="rotation" keys="5: 1; 2: 0"/>
        </scene>)");
    const std::pair<const char*, const char*> kFaults[] = {
        {"a.pictures:2:", "no group 'absent'"},
        {"a.pictures:3:", "blur=2"},
        {"a.pictures:4:", "none.1"},
        {"a.pictures:5:", "nowhere.svg"},
        {"a.pictures:6:", "also made by"},
        {"a.pictures:7:", "inside the resource folder"},
        {"a.pictures:8:", "$n"},
        {"a.pictures:9:", "nothing is drawn"},
        {"a.pictures:11:", "first of its family"},
        {"a.svg:2:", "#gone"},
        {"broken.svg:2:", "bad XML"},
        {"a.text:1:", "no text in de"},
        {"a.text:14:", "'xx'"},
        {"a.text:15:", "also given"},
        {"a.particles:2:", "none.png"},
        {"a.particles:4:", "wobble"},
        {"a.particles:5:", "circle"},
        {"a.fnt:2:", "one.png"},
        {"a.xml:2:", "none.png"},
        {"a.xml:3:", "nokey"},
        {"a.xml:3:", "'left'"},
        {"a.xml:4:", "none.plist"},
        {"a.xml:5:", "none.fnt"},
        {"a.xml:6:", "no attribute 'picture'"},
        {"a.xml:7:", "button"},
        {"a.xml:8:", "'arm'"},
        {"loop.xml:1:", "includes itself"},
        {"a.xml:10:", "must rise"},
    };
    // The second run finds the sources unchanged and must still report every fault.
    for (int run = 0; run < 2; ++run) {
        const auto errors = studio.tryBake().errors;
        for (const auto& [place, reason] : kFaults) {
            EXPECT_THAT(errors, Contains(AllOf(HasSubstr(place), HasSubstr(reason))));
        }
        // The loop above shows that no expected fault is missing; the count shows that there are
        // no others.
        EXPECT_EQ(errors.size(), std::size(kFaults));
    }
    EXPECT_TRUE(studio.has("good.png"));
    EXPECT_FALSE(studio.has("a.csb"));
}

}  // namespace
