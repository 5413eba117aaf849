/*
 * Builds a view that plays a skeletal clip, then scales the view to the window and places it by
 * its alignment.
 */
#include "game/core/skelmo.h"

#include "engine/actions/actions.h"
#include "engine/files/scene_file.h"

namespace game {

void SkelmoView::addSkelmoAnimate(const std::string& name, int playTimes) {
    const std::string file = "skelmo/" + name + "_armature.csb";
    const Action clip = playTimeline(file, name + "_animation");
    addChild(loadScene(file)).run(playTimes > 0 ? repeat(playTimes, clip) : forever(clip));
}

std::shared_ptr<SkelmoView> SkelmoManager::getActionNodeFromSkelmo(const std::string& name, ALIGNTYPE align,
                                                                   SCALETYPE scale, int playTimes) {
    auto view = make<SkelmoView>();
    view->addSkelmoAnimate(name, playTimes);
    ReaderManager::scaleToWindow(*view, scale, kScreenDesign);
    const Vec2 middle = windowSize().centre();
    // Half the design's height once scaled, so the scaling must come first. A height of 1000 at
    // scale 0.5 gives 250, which lays the design's top or bottom edge on the window's. Other
    // alignments leave the position alone.
    const float halfHeight = kScreenDesign.height / 2 * view->scale().y;
    if (align == ALIGNTYPE::Centre) view->setPosition(middle);
    if (align == ALIGNTYPE::Top) view->setPosition({middle.x, windowSize().height - halfHeight});
    if (align == ALIGNTYPE::Bottom) view->setPosition({middle.x, halfHeight});
    return view;
}

}  // namespace game
