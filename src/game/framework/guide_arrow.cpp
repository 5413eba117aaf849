/*
 * Puts a fading-in arrow on the effect layer at the target's world position, and leaves its
 * removal to the caller through `FadeToRemove`.
 */
#include "game/framework/guide_arrow.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/app/layers.h"
#include "game/app/screen_manager.h"
#include "game/core/sound_manager.h"

namespace game {

GuideArrow& GuideArrow::initWithRotation(float degrees, const Node& target) {
    SoundManager::getInstance().playEffect("dianji.mp3");
    auto& arrow = EffectLayer::getInstance().add<GuideArrow>();
    arrow.setName("GuideArrow");
    arrow.setPosition(arrow.worldToParent(target.worldPosition()));
    arrow.setRotation(degrees);
    arrow.setScale(ScreenManager::getScreenSmallScale());
    arrow.setOpacity(0);
    arrow.run(fadeIn(0.3f));

    // The picture bobs inside the arrow, so it moves along the arrow's rotated axis: at 90 degrees
    // it goes sideways, not up.
    auto& picture = arrow.add<Sprite>("head_guide.png");
    picture.setAnchor({0.5f, 0});
    picture.run(forever(moveBy(0.5f, {0, 20}), moveBy(0.5f, {0, -20})));
    return arrow;
}

void GuideArrow::FadeToRemove() { run(sequence(fadeOut(0.3f), removeSelf())); }

}  // namespace game
