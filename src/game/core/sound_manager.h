#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/singleton.h"

namespace game {

/// One looping effect that is playing.
struct LOOPEFFECT {
    std::string name;
    unsigned effectId;
};

/// The game's one door to sound. While it is switched off no effect plays, and the music runs on unheard.
class SoundManager : public Singleton<SoundManager> {
public:
    /// The effect's id, or 0 when nothing plays.
    unsigned playEffect(std::string_view name);
    void stopEffect(unsigned id);
    /// For sounds asked for on every move of a finger: after one, all such sounds are dropped for a while.
    unsigned playTimeEffect(std::string_view name, float quietSeconds);
    void playLoopEffect(std::string_view name);
    /// Stops the oldest loop of this name.
    void stopLoopEffect(std::string_view name);
    void stopAllLoopEffect();
    void stopAllEffect();

    void playClickTool() { playEffect("click_btn.mp3"); }
    void playClickToolDouDou() { playEffect("doudou.mp3"); }
    /// Something comes into view.
    void playAddTool() { playEffect("daojuchuxian.mp3"); }

    void playBgSound(std::string_view name);
    void stopBgSound();
    /// Hushes the music for an ad, and brings it back.
    void stopBgSoundAD();
    void playBgSoundAD();

    /// The HUD's switch; both store the choice.
    void stopSound();
    void playSound();
    bool getSoundFlag() const { return soundFlag_; }
    void setSoundFlag(bool on) { soundFlag_ = on; }

private:
    unsigned play(std::string_view name, bool loop) const;

    std::vector<LOOPEFFECT> loops_;
    bool busy_ = false;
    bool soundFlag_ = true;
};

}  // namespace game
