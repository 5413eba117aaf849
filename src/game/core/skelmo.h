#pragma once

#include "game/framework/base_view.h"

namespace game {

/// Plays a skeletal animation. The armature of an animation NAME is the scene file
/// "skelmo/NAME_armature.csb": its plain nodes are the bones, its sprites the pictures on them, and its clip
/// is "NAME_animation".
class SkelmoView : public BaseView {
public:
    /// Plays it this many times; 0 or less is for ever. An unknown armature is logged and shows nothing.
    void addSkelmoAnimate(const std::string& name, int playTimes);
};

/// Makes skeletal animations that suit the window.
class SkelmoManager : public Singleton<SkelmoManager> {
public:
    /// The armature's origin is the middle of the design. Of the placements, centre, top and bottom count.
    static std::shared_ptr<SkelmoView> getActionNodeFromSkelmo(const std::string& name, ALIGNTYPE align,
                                                               SCALETYPE scale, int playTimes);
};

}  // namespace game
