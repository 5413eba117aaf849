/*
 * Plays a generated tone through the real player, while SDL's disk driver writes the mix to a file
 * in a scratch folder. The tests read that file back as samples and judge loudness or the shape of
 * the wave. The driver is chosen through the environment, so the fixture must exist before a test
 * opens the sound device.
 */
#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>

#include "support/eventually.h"
#include "support/recorded_warnings.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

constexpr int kPeriod = 100;                // Frames of one wave.
// Whole waves only, so that the end of the tone runs smoothly into its beginning.
constexpr int kToneFrames = 110 * kPeriod;  // No multiple of an MP3 frame, so the encoder pads it.
constexpr int kAmplitude = 10000;

/// An MP3 of whole sine waves, whose header says where the padding is.
std::string encodeTone() {
    std::vector<short> wave(kToneFrames);
    for (int i = 0; i < kToneFrames; ++i) wave[i] = kAmplitude * std::sin(2 * std::numbers::pi * i / kPeriod);
    std::vector<unsigned char> mp3(65536);
    lame_t lame = lame_init();
    lame_set_brate(lame, 192);
    lame_init_params(lame);
    int size = lame_encode_buffer(lame, wave.data(), wave.data(), kToneFrames, mp3.data(), mp3.size());
    size += lame_encode_flush(lame, mp3.data() + size, mp3.size() - size);
    // The header frame holds totals known only after the flush, so it is written last, over the
    // place LAME kept for it at the start.
    lame_get_lametag_frame(lame, mp3.data(), mp3.size());
    lame_close(lame);
    return {mp3.begin(), mp3.begin() + size};
}

/// Listens to the player through the driver that writes the mix to a file.
class AudioPlayerTest : public testing::Test {
protected:
    AudioPlayerTest() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "mix").c_str(), 1);
        // The driver's pause between buffers, in milliseconds, which lets the mix run faster than
        // real time.
        setenv("SDL_DISKAUDIODELAY", "2", 1);
    }
    ~AudioPlayerTest() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    /// The left channel of everything played so far, once as many more frames have been played.
    std::vector<int> listen(size_t frames) const {
        // Two channels of 16 bits.
        constexpr size_t kFrameBytes = 4;
        const auto played = [this] { return std::filesystem::file_size(folder / "mix") / kFrameBytes; };
        // The end is worked out once, when the lambda is made; worked out at each call it would
        // move away for ever.
        EXPECT_TRUE(eventually([&, end = played() + frames] { return played() >= end; }));
        const std::string bytes = folder.read("mix");
        std::vector<int> left;
        for (size_t at = 0; at + kFrameBytes <= bytes.size(); at += kFrameBytes) {
            short sample = 0;
            std::memcpy(&sample, &bytes[at], sizeof sample);
            left.push_back(sample);
        }
        return left;
    }

    bool isAudible() const {
        const std::vector<int> mix = listen(kToneFrames);
        // Only the last 100 frames count, because earlier ones may date from before the change
        // under test. A whole wave contains its peak, wherever it is cut.
        return std::ranges::max(std::span(mix).last(kPeriod)) > kAmplitude / 2;
    }

    ScratchFolder folder;
    RecordedWarnings warnings;
    std::filesystem::path tone = folder.write("tone.mp3", encodeTone());
};

TEST_F(AudioPlayerTest, MusicLoopsWithoutAGap) {
    const auto player = openSoundDevice();
    player->playMusic(tone);
    const std::vector<int> mix = listen(5 * kToneFrames);

    // One sample lost or added at each join would move the wave out of step with its beginning.
    const size_t start = mix.size() - 4 * kToneFrames;
    int worst = 0;
    for (size_t i = 0; i < 4 * kToneFrames; ++i) {
        // A slip of one sample changes the value by at most about 628, under the limit of 1250.
        // Slips add up, though: after three joins it is about 1880.
        worst = std::max(worst, std::abs(mix[start + i] - mix[start + i % kPeriod]));
    }
    EXPECT_LT(worst, kAmplitude / 8);
    // Silence would pass the comparison above, with a worst difference of 0.
    EXPECT_TRUE(isAudible());
}

TEST_F(AudioPlayerTest, VolumeOutlastsTheTrackAndSuspendingSilencesAll) {
    const auto player = openSoundDevice();
    player->setMusicVolume(0);
    player->playMusic(tone);
    EXPECT_FALSE(isAudible());
    player->setMusicVolume(1);
    EXPECT_TRUE(isAudible());

    player->setSuspended(true);
    // Both are started while suspended, and must be silent now yet heard after resuming.
    player->playMusic(tone);
    player->playEffect(tone, true);
    EXPECT_FALSE(isAudible());
    player->setSuspended(false);
    EXPECT_TRUE(isAudible());
    player->stopMusic();
    player->stopAllEffects();
    EXPECT_FALSE(isAudible());
}

TEST_F(AudioPlayerTest, StoppingAnEndedEffectSparesTheNextOnItsChannel) {
    const auto player = openSoundDevice();
    const unsigned ended = player->playEffect(tone, false);
    // Twice the tone's length, so the effect has surely ended and its number is stale when it is
    // stopped below.
    listen(2 * kToneFrames);
    const unsigned looping = player->playEffect(tone, true);
    player->stopEffect(ended);
    EXPECT_TRUE(isAudible());
    player->stopEffect(looping);
    EXPECT_FALSE(isAudible());
}

TEST_F(AudioPlayerTest, ABrokenFileIsReportedOnceAndNoDeviceIsSilent) {
    auto player = openSoundDevice();
    const auto broken = folder.write("broken.mp3", "not a sound");
    EXPECT_EQ(player->playEffect(broken, false), 0u);
    EXPECT_EQ(player->playEffect(broken, true), 0u);
    // The first device is closed before another is opened under a different driver.
    player.reset();

    setenv("SDL_AUDIODRIVER", "absent", 1);
    player = openSoundDevice();
    player->playMusic(tone);
    EXPECT_EQ(player->playEffect(tone, false), 0u);
    // The one warning is for the broken file: neither its second use nor the missing device adds
    // another.
    EXPECT_EQ(warnings.lines.size(), 1u);
}

}  // namespace
}  // namespace engine
