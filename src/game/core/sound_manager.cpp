/*
 * Routes effects and music to the engine's audio player under one on/off flag. Effects are refused
 * while the flag is off, whereas music is only turned down to volume 0. Looping effects are also
 * kept in a list, so that they can be stopped by name.
 */
#include "game/core/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_player.h"
#include "engine/files/resources.h"
#include "engine/scene/node.h"
#include "game/core/local_manager.h"

namespace game {
namespace {

AudioPlayer& audio() { return Engine::current().audio(); }

}  // namespace

unsigned SoundManager::play(std::string_view name, bool loop) const {
    if (!soundFlag_) return 0;
    const auto file = Engine::current().resources().locate(name);
    return file ? audio().playEffect(*file, loop) : 0;
}

unsigned SoundManager::playEffect(std::string_view name) { return play(name, false); }

void SoundManager::stopEffect(unsigned id) {
    if (soundFlag_ && id != 0) audio().stopEffect(id);
}

unsigned SoundManager::playTimeEffect(std::string_view name, float quietSeconds) {
    if (busy_) return 0;
    // Set before playing, so the quiet time starts even if the effect itself does not play. The
    // current scene's timer ends it.
    busy_ = true;
    Engine::current().scene().after(quietSeconds, [this] { busy_ = false; });
    return playEffect(name);
}

void SoundManager::playLoopEffect(std::string_view name) {
    if (soundFlag_) loops_.push_back({std::string(name), play(name, true)});
}

void SoundManager::stopLoopEffect(std::string_view name) {
    const auto loop = std::ranges::find(loops_, name, &LOOPEFFECT::name);
    if (loop == loops_.end()) return;
    audio().stopEffect(loop->effectId);
    loops_.erase(loop);
}

void SoundManager::stopAllLoopEffect() {
    for (const LOOPEFFECT& loop : loops_) audio().stopEffect(loop.effectId);
    loops_.clear();
}

void SoundManager::stopAllEffect() {
    stopAllLoopEffect();
    audio().stopAllEffects();
}

void SoundManager::playBgSound(std::string_view name) {
    // The music starts even when sound is off, so that playSound only has to raise the volume.
    if (!soundFlag_) audio().setMusicVolume(0);
    if (const auto file = Engine::current().resources().locate(name)) audio().playMusic(*file);
}

void SoundManager::stopBgSound() { audio().stopMusic(); }

void SoundManager::stopBgSoundAD() {
    if (soundFlag_) audio().setMusicVolume(0);
}

void SoundManager::playBgSoundAD() {
    // Without the check, the end of an ad would make the music heard although the player has
    // switched sound off.
    if (soundFlag_) audio().setMusicVolume(1);
}

void SoundManager::stopSound() {
    setSoundFlag(false);
    audio().stopAllEffects();
    // The loops are forgotten as well as stopped, so switching sound on again does not bring them
    // back.
    loops_.clear();
    audio().setMusicVolume(0);
    LocalManager::getInstance().writeLocal_Sound();
}

void SoundManager::playSound() {
    setSoundFlag(true);
    audio().setMusicVolume(1);
    LocalManager::getInstance().writeLocal_Sound();
}

}  // namespace game
