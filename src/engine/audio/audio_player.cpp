#include "engine/audio/audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kEffectChannels = 32;
constexpr int kForever = -1;
constexpr int kEveryChannel = -1;
constexpr int kFreeChannel = -1;

/// Sounds by file, each opened once. One that failed stays in it as null.
template <class Sound, Sound* (*open)(const char*), void (*close)(Sound*)>
class SoundCache {
public:
    Sound* get(const fs::path& file) {
        const auto [entry, isNew] = sounds_.try_emplace(file, nullptr, close);
        if (isNew) {
            entry->second.reset(open(file.c_str()));
            if (!entry->second)
                log::warning("cannot play {}: {}", log::escaped(file.string()), Mix_GetError());
        }
        return entry->second.get();
    }

    void clear() { sounds_.clear(); }

private:
    std::map<fs::path, std::unique_ptr<Sound, void (*)(Sound*)>> sounds_;
};

/// `Mix_LoadWAV` forgets to close a file that is no sound.
Mix_Chunk* loadEffect(const char* file) {
    SDL_RWops* source = SDL_RWFromFile(file, "rb");
    if (!source) return nullptr;
    Mix_Chunk* effect = Mix_LoadWAV_RW(source, SDL_FALSE);
    SDL_RWclose(source);
    return effect;
}

/// Plays through the open device. Effects are kept decoded; music is streamed from its file.
class MixerPlayer final : public AudioPlayer {
public:
    MixerPlayer() { Mix_AllocateChannels(kEffectChannels); }

    ~MixerPlayer() override {
        tracks_.clear();
        effects_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const fs::path& file) override {
        stopMusic();
        if (Mix_Music* track = tracks_.get(file)) Mix_PlayMusic(track, kForever);
        if (suspended_) Mix_PauseMusic();
    }

    void stopMusic() override { Mix_HaltMusic(); }

    void setMusicVolume(float volume) override {
        Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }

    unsigned playEffect(const fs::path& file, bool loop) override {
        Mix_Chunk* effect = effects_.get(file);
        const int channel = effect ? Mix_PlayChannel(kFreeChannel, effect, loop ? kForever : 0) : -1;
        if (channel < 0) return 0;
        if (suspended_) Mix_Pause(channel);
        return idOnChannel_.at(channel) = ++lastId_;
    }

    void stopEffect(unsigned id) override {
        const auto found = std::ranges::find(idOnChannel_, id);
        if (found != idOnChannel_.end()) Mix_HaltChannel(static_cast<int>(found - idOnChannel_.begin()));
    }

    void stopAllEffects() override { Mix_HaltChannel(kEveryChannel); }

    void setSuspended(bool suspended) override {
        suspended_ = suspended;
        if (suspended) {
            Mix_PauseMusic();
            Mix_Pause(kEveryChannel);
        } else {
            Mix_ResumeMusic();
            Mix_Resume(kEveryChannel);
        }
    }

private:
    SoundCache<Mix_Music, Mix_LoadMUS, Mix_FreeMusic> tracks_;
    SoundCache<Mix_Chunk, loadEffect, Mix_FreeChunk> effects_;
    // Channels are used again and ids are not, so a late stop cannot hit another effect.
    std::array<unsigned, kEffectChannels> idOnChannel_{};
    unsigned lastId_ = 0;
    bool suspended_ = false;
};

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

/// Where there is no sound card, ALSA would fill the terminal with complaints.
void quietenAlsa() {
    using SetHandler = int (*)(decltype(&ignoreAlsaMessage));
    if (void* setHandler = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) {
        reinterpret_cast<SetHandler>(setHandler)(ignoreAlsaMessage);
    }
}

}  // namespace

std::unique_ptr<AudioPlayer> openSoundDevice() {
    quietenAlsa();
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The device keeps our sample rate: resampling each file by itself would click where it loops.
    if (hasDriver && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0) {
        return std::make_unique<MixerPlayer>();
    }
    log::debug("no sound device, playing silently: {}", SDL_GetError());
    return std::make_unique<SilentPlayer>();
}

}  // namespace engine
