/*
 * Plays the game on damaged resources, scenes and settings, and expects it to keep running and to
 * log what it cannot read. In the random test a seed decides which files are damaged and how, and
 * whether that happens before the start or during play. Another test builds small scenes with
 * extreme numbers and draws them one by one. The settings tests write a file into the player's
 * data folder and restart the game, since it is read at the start.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/files/resources.h"
#include "engine/files/scene_file.h"
#include "engine/storage/key_value_store.h"
#include "support/play_home.h"
#include "support/random_player.h"
#include "support/recorded_warnings.h"

namespace {

namespace fs = std::filesystem;

// Each of these is valid JSON, so a scene holding one still parses and the trouble reaches the
// code that uses the value.
constexpr const char* kAbsurdValues[] = {"0",   "-1",   "99",   "2147483647", "-2147483648",
                                         "9e8", "-9e8", "1e38", "1e-30",      "[]",
                                         "{}",  "null", "\"\"", "[0, 0]"};
constexpr const char* kKinds[] = {"node",   "sprite",      "text",   "bitmap-text",
                                  "layout", "loading-bar", "slider", "particles"};

/// The resources as links in a folder of their own, any of which can be replaced by a damaged copy.
class DamagedResources {
public:
    explicit DamagedResources(unsigned seed) : random_(seed) {
        for (const auto& entry : fs::recursive_directory_iterator(RESOURCE_FOLDER)) {
            // The iterator names a folder before its contents, so the parent of a twin already
            // exists.
            const fs::path twin = folder_ / entry.path().lexically_relative(RESOURCE_FOLDER);
            if (entry.is_directory()) {
                fs::create_directory(twin);
            } else {
                fs::create_symlink(entry, files_.emplace_back(twin));
            }
        }
        // The order in which a folder is read isn't fixed; once sorted, the same seed damages the
        // same files.
        std::ranges::sort(files_);
    }

    const fs::path& path() const { return folder_.path(); }

    void damageSome() {
        // Where little is damaged the player gets further.
        const unsigned rarity = oneIn(2) ? 2 : 6;
        for (const fs::path& file : files_) {
            // With rarity 2 this picks one file in 2 but one picture in 20; with rarity 6, one in
            // 6 and one in 60.
            if (!oneIn(file.extension() == ".png" ? 10 * rarity : rarity)) continue;
            const std::string content = contentOf(file);
            // The link has to go first, since writing through it would change the real resource.
            // About one chosen file in 20 is not written back and stays absent.
            fs::remove(file);
            if (!oneIn(20)) folder_.write(file, damaged(content, file.extension()));
        }
    }

private:
    bool oneIn(unsigned count) { return random_() % count == 0; }
    // The range must not be empty, since the remainder by zero is undefined.
    template <class Range>
    auto& anyOf(Range& range) {
        return range[random_() % std::size(range)];
    }

    // The damage depends on the kind of file. About seven .csb files in eight and three .plist
    // files in four keep their form and get wrong values. The others either lose their tail or
    // have up to 20 bytes overwritten at random.
    std::string damaged(std::string content, const fs::path& extension) {
        if (content.empty()) return content;
        if (extension == ".csb" && !oneIn(8)) return withDamagedNodes(content);
        if (extension == ".plist" && !oneIn(4)) return withAbsurdNumbers(content);
        if (oneIn(2)) return content.substr(0, random_() % content.size());
        for (int count = 0; count < 20; ++count) anyOf(content) = static_cast<char>(random_());
        return content;
    }

    std::string withAbsurdNumbers(std::string list) {
        constexpr std::string_view kTag = "<real>";
        for (size_t at = list.find(kTag); at != std::string::npos; at = list.find(kTag, at)) {
            at += kTag.size();
            // Replaces what stands between the tag and the next angle bracket, so 12 may become
            // 9e8 while the tags stay whole.
            if (oneIn(4)) list.replace(at, list.find('<', at) - at, anyOf(kAbsurdValues));
        }
        return list;
    }

    // Gathers the non-empty objects at every depth. The pointers hold only until the tree is
    // changed.
    static void collect(rapidjson::Value& value, std::vector<rapidjson::Value*>& objects) {
        if (value.IsArray()) {
            for (auto& element : value.GetArray()) collect(element, objects);
        } else if (value.IsObject() && !value.ObjectEmpty()) {
            objects.push_back(&value);
            for (auto& member : value.GetObject()) collect(member.value, objects);
        }
    }

    std::string withDamagedNodes(const std::string& json) {
        rapidjson::Document scene;
        scene.Parse(json.c_str());
        for (unsigned count = 1 + random_() % 8; count > 0; --count) {
            // Gathered anew each round, since the last damage may have removed or moved objects.
            // Once the root has been emptied there is nothing left to choose from.
            std::vector<rapidjson::Value*> objects;
            collect(scene, objects);
            if (!objects.empty()) damage(*anyOf(objects), scene.GetAllocator());
        }
        rapidjson::StringBuffer text;
        rapidjson::Writer writer(text);
        scene.Accept(writer);
        return text.GetString();
    }

    void damage(rapidjson::Value& node, rapidjson::Document::AllocatorType& allocator) {
        // AddMember() doesn't look for an old member of the same name, hence the removal. The
        // value is copied with the scene's allocator because its own document ends with this
        // lambda. The name is not copied, so it must outlive the scene, as the string literals
        // used here do.
        const auto set = [&](const char* name, const std::string& json) {
            rapidjson::Document value;
            node.RemoveMember(name);
            node.AddMember(rapidjson::StringRef(name), rapidjson::Value(value.Parse(json.c_str()), allocator),
                           allocator);
        };
        constexpr const char* kPairs[] = {"position", "scale", "size", "anchor", "value"};
        constexpr const char* kOthers[] = {"tag",     "z",         "rotation", "opacity",
                                           "picture", "font-size", "frame"};
        switch (random_() % 7) {
            case 0: node.RemoveAllMembers(); break;
            case 1: set("name", "\"renamed\""); break;
            case 2: set("children", "[]"); break;
            case 3: set("kind", fmt::format("\"{}\"", anyOf(kKinds))); break;
            case 4: set("tag", anyOf(kAbsurdValues)); break;
            case 5: set(anyOf(kOthers), anyOf(kAbsurdValues)); break;
            default: set(anyOf(kPairs), fmt::format("[{0}, {0}]", anyOf(kAbsurdValues))); break;
        }
    }

    std::mt19937 random_;
    ScratchFolder folder_;
    std::vector<fs::path> files_;
};

using DamagedFiles = testing::TestWithParam<CURRENTSCENE>;

TEST_P(DamagedFiles, AreLoggedAndCrashNothing) {
    forEachSeed(static_cast<unsigned>(GetParam()), 2, [](unsigned seed) {
        const RecordedWarnings warnings;
        DamagedResources resources(seed);
        // Even seeds start the game on damaged files; odd seeds let it play on whole ones first
        // and damage them midway.
        const bool fromTheStart = seed % 2 == 0;
        if (fromTheStart) resources.damageSome();
        Player player({.device = deviceFor(seed),
                       .consented = GetParam() != CURRENTSCENE::None,
                       .resources = resources.path(),
                       .allowResourceFaults = true});
        RandomPlayer child(player, seed, RandomPlayer::Reach::ThisScreen);
        if (GetParam() != CURRENTSCENE::None) player.startAt(GetParam());
        // Files are read when they are needed, so this reaches the later steps of a level.
        if (!fromTheStart) {
            // A number from 0 to 3999, drawn from a separate generator so that the other random
            // choices are not disturbed.
            child.followHintsFor(static_cast<int>(std::mt19937(seed)() % 4000));
            resources.damageSome();
        }
        for (int round = 0; round < 8; ++round) child.playRound();
        player.engine().draw();
        player.startAt(CURRENTSCENE::Show);
        EXPECT_GE(warnings.lines.size(), player.engine().resources().faults().size());
        return child.events();
    });
}

INSTANTIATE_TEST_SUITE_P(RandomPlay, DamagedFiles, testing::ValuesIn(kStarts), nameOfStart);

TEST(DamagedScene, IsDrawnWhateverNumbersItsNodesHave) {
    constexpr const char* kContent =
        R"("picture": "hei.png", "fill": "hei.png", "knob": "hei.png", "clip": true,
        "text": "12 ways", "font": "y_fnt/1.fnt", "file": "particle_duigou.plist", "children": [{"kind": "text", "text": "inside"}])";
    // A small window keeps the 8 * 6 * 7 = 336 drawings below cheap.
    Player player({.device = {68, 121}, .allowResourceFaults = true});
    for (const char* kind : kKinds) {
        for (const char* field :
             {R"("size": [{0}, {0}])", R"("size": [{0}, 50])", R"("scale": [{0}, {0}])",
              R"("scale": [1, {0}])", R"("anchor": [{0}, {0}])",
              R"("font-size": {0}, "outline-width": {0}, "percent": {0}, "opacity": {0})"}) {
            for (const char* value : {"0", "-1", "1e-30", "3000", "9e8", "-9e8", "2147483647"}) {
                // The value goes into the field first, then the field into the scene, where
                // doubled braces stand for single ones. kContent is passed as an argument, so its
                // own braces are left as they are.
                const auto json = fmt::format(R"({{"root": {{"kind": "{}", {}, {}}}}})", kind,
                                              fmt::format(fmt::runtime(field), value), kContent);
                Node& root = player.scene().addChild(parseScene(json, "absurd"));
                player.step();
                player.engine().draw();
                root.removeFromParent();
            }
        }
    }
    EXPECT_FALSE(player.engine().resources().faults().contains("absurd"));
}

TEST(DamagedSettings, NeverKeepTheGameFromStarting) {
    // Text that doesn't parse is logged, while valid JSON with values of the wrong type or size is
    // taken without a warning.
    const struct {
        const char* content;
        bool isLogged;
    } cases[] = {
        {R"({"yinsi_agree": true, "langu)", true},
        {"\xff\xfe\x01 garbage", true},
        {R"({"yinsi_agree": [], "language": {}})", true},
        {R"({"yinsi_agree": "yes", "language": -1e300, "sound_flag": 7, "dailyTime": -2147483648})", false},
        {R"({"yinsi_agree": 1, "language": 14, "trophy1_x": 9223372036854775807})", false},
    };
    Player player;
    for (const auto& [content, isLogged] : cases) {
        SCOPED_TRACE(content);
        const RecordedWarnings warnings;
        player.dataFolder.write("settings.json", content);
        player.restart();
        EXPECT_EQ(!warnings.lines.empty(), isLogged);
        // Consent is asked for again if the stored value did not count as given, and home can be
        // played only after that.
        if (findNode("agree")) playFirstStart(player);
        playHome(player);
    }
}

TEST(DamagedSettings, AFileNearItsSizeKeepsEveryChoiceAsTheGameStarts) {
    // Nearly all of it a later version's, and no language yet, which the game writes before it reads the
    // rest.
    std::string content =
        R"({"yinsi_agree":true,"sound_flag":false,"has_pingfen":true,"collection1_open":true,)"
        R"("future":")";
    // Fills the file to exactly 1 MiB, with 2 bytes kept back for the closing quote and brace.
    content += std::string((1 << 20) - content.size() - 2, 'x') + "\"}";
    Player player;
    player.dataFolder.write("settings.json", content);
    player.restart();
    EXPECT_EQ(findNode("agree"), nullptr) << "consent is asked again";
    const KeyValueStore stored(player.dataFolder.path());
    EXPECT_TRUE(stored.getBool("yinsi_agree"));
    // The default is true, so false can come only from the file.
    EXPECT_FALSE(stored.getBool("sound_flag", true));
    EXPECT_TRUE(stored.getBool("has_pingfen"));
    EXPECT_TRUE(stored.getBool("collection1_open"));
    // The large unknown entry gave way, not one of the choices.
    EXPECT_EQ(stored.getString("future"), "");
}

}  // namespace
