#pragma once

#include <filesystem>
#include <memory>

namespace engine {

/// One background track and any number of effects. A file that cannot be played is reported once.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    /// Replaces the track, and loops it without a gap.
    virtual void playMusic(const std::filesystem::path& file) = 0;
    virtual void stopMusic() = 0;
    /// From 0 to 1. It also holds for later tracks.
    virtual void setMusicVolume(float volume) = 0;

    /// The effect's id, or 0 when nothing plays.
    virtual unsigned playEffect(const std::filesystem::path& file, bool loop) = 0;
    /// Harmless when the effect has ended.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;

    /// Holds everything where it is while the game is in the background.
    virtual void setSuspended(bool suspended) = 0;
};

/// Plays nothing.
class SilentPlayer : public AudioPlayer {
public:
    void playMusic(const std::filesystem::path&) override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    unsigned playEffect(const std::filesystem::path&, bool) override { return 0; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setSuspended(bool) override {}
};

/// The default sound device, or a player that stays silent when there is none.
std::unique_ptr<AudioPlayer> openSoundDevice();

}  // namespace engine
