#include "sound/sound.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <future>

#include "sound/mixdown.h"
#include "support/scratch_folder.h"

namespace bake::sound {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class SoundTest : public testing::Test {
protected:
    Recipe recipe(const std::string& lines) {
        return readRecipes(folder_.write("a.sounds", "[a.mp3]\n" + lines)).at(0);
    }

    SoundJob job(const std::string& source) {
        folder_.write("a.sounds", source);
        return planSounds(folder_.path()).at(0);
    }

    ScratchFolder folder_;
};

float peak(const Audio& audio, double from, double to) {
    float most = 0;
    for (auto i = framesIn(from); i < framesIn(to); ++i) most = std::max(most, std::abs(audio.at(i).left));
    return most;
}

TEST_F(SoundTest, PatternsBreakChordsIntoTimedNotes) {
    const Recipe waltz =
        recipe("tempo 120\nplay harp pattern=1,-,23 @50 C3+F#4+Bb4:3 |\n  A2+C4+E4 # A minor");
    std::vector<std::pair<double, int>> played;
    for (const Note& note : std::get<Part>(waltz.layers.at(0).source).notes) {
        played.emplace_back(note.start, note.key);
        EXPECT_EQ(note.velocity, 50);
    }
    EXPECT_EQ(played, (decltype(played){{0, 48}, {1, 66}, {1, 70}, {1.5, 45}, {2.5, 60}, {2.5, 64}}));
}

TEST_F(SoundTest, ALoopHasItsExactLengthAndItsTailAtTheStart) {
    const Audio audio = mixDown(recipe("loop 1\ntone pitch=440 at=0.9 for=0.3"));
    ASSERT_EQ(audio.size(), framesIn(1));
    EXPECT_NEAR(peak(audio, 0, 0.1), peak(audio, 0.9, 1), 0.001);
    EXPECT_EQ(peak(audio, 0.21, 0.89), 0);
}

TEST_F(SoundTest, LoudnessIsMetUnlessItWouldClip) {
    EXPECT_NEAR(peak(mixDown(recipe("loudness -23\ntone pitch=600 for=1 gain=-30")), 0, 0.5), 0.1, 0.015);
    EXPECT_LT(peak(mixDown(recipe("loudness -6\nnoise pitch=3000 for=0.02 decay=30")), 0, 0.01), 0.71);
}

TEST_F(SoundTest, RendersTheSameGaplessFileOnEveryThread) {
    const SoundJob chime = job("[a.mp3]\nreverb 0.3\nplay celesta C5:0.1\nnoise pitch=3000");
    auto other = std::async(std::launch::async, chime.render);
    const std::string bytes = chime.render();
    EXPECT_TRUE(bytes == other.get());
    EXPECT_THAT(bytes.substr(0, 200), HasSubstr("Xing"));
}

TEST_F(SoundTest, FingerprintFollowsPhrasesButNotComments) {
    const std::string sound = "\n[a.mp3]\nplay harp $tune";
    const std::string first = job("phrase tune C4" + sound).fingerprint;
    EXPECT_EQ(job("# Plucked.\nphrase tune C4" + sound).fingerprint, first);
    EXPECT_NE(job("phrase tune D4" + sound).fingerprint, first);
}

TEST_F(SoundTest, FaultsNameTheirLineAndReason) {
    const std::pair<std::string, std::string> kFaults[] = {
        {"play harp H4", ":2: 'H4' is not a note"},
        {"play kazoo C4", ":2: unknown instrument 'kazoo'"},
        {"play harp $tune", ":2: unknown phrase '$tune'"},
        {"play harp pattern=3 C4+E4", ":2: the chord has no note '3'"},
        {"bar 3\nplay harp C4:3 | D4:2 |", ":3: bar 2 has 2 beats, not 3"},
        {"tone pitch=440 focus=2", ":2: unknown option 'focus'"},
        {"noise pitch=440 for=0", ":2: '0' is not a number from"},
        {"[a.mp3]", ":2: a.mp3 is made twice"},
        {"reverb 0.5", ":1: the sound, or one of its layers, is silent"},
    };
    for (const auto& fault : kFaults) {
        EXPECT_THAT([&] { job("[a.mp3]\n" + fault.first).render(); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("a.sounds" + fault.second)));
    }
}

}  // namespace
}  // namespace bake::sound
