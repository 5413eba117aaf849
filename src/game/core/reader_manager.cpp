/*
 * Loads scenes made in the studio, from a file or from memory, and fits their root to the window.
 * Each goes through `placed`, which scales the root and then aligns it; the variant with an action
 * also starts the file's timeline on it.
 */
#include "game/core/reader_manager.h"

#include "engine/actions/actions.h"
#include "engine/files/scene_file.h"
#include "game/app/screen_manager.h"

namespace game {
namespace {

void align(Node& root, ALIGNTYPE place, Size design) {
    const Size window = windowSize();
    // Moves the anchor as well, so the same fraction of root and window meet whatever the scale
    // is.
    const auto pin = [&](Vec2 fractions) {
        root.setAnchor(fractions);
        root.setPosition(window.at(fractions));
    };
    // Leaves the anchor alone and takes the position as the lower left corner of the scaled design
    // box. TopRight in a window of 1000 by 600, with a design of 800 by 500 at scale 1, gives
    // (200, 100).
    const auto lean = [&](Vec2 fractions) {
        root.setPosition(window.at(fractions) - (design * root.scale()).at(fractions));
    };
    switch (place) {
        case ALIGNTYPE::None: return root.setPosition({});
        case ALIGNTYPE::Centre: return pin(kCentre);
        case ALIGNTYPE::BottomLeft: return pin({0, 0});
        case ALIGNTYPE::Bottom: return pin({0.5f, 0});
        case ALIGNTYPE::TopLeft: return lean({0, 1});
        case ALIGNTYPE::Left: return lean({0, 0.5f});
        case ALIGNTYPE::Top: return lean({0.5f, 1});
        case ALIGNTYPE::BottomRight: return lean({1, 0});
        case ALIGNTYPE::TopRight: return lean({1, 1});
        case ALIGNTYPE::Right: return lean({1, 0.5f});
    }
}

std::shared_ptr<Node> placed(std::shared_ptr<Node> root, ALIGNTYPE place, SCALETYPE scale, Size design) {
    // Scaling must come first, because `lean` in align reads the root's scale.
    ReaderManager::scaleToWindow(*root, scale, design);
    align(*root, place, design);
    return root;
}

}  // namespace

void ReaderManager::scaleToWindow(Node& root, SCALETYPE scale, Size design) {
    switch (scale) {
        case SCALETYPE::None: return;
        case SCALETYPE::Cover: return root.setScale(ScreenManager::getScreenBigScale(design));
        case SCALETYPE::Fit: return root.setScale(ScreenManager::getScreenSmallScale(design));
        // Each axis gets its own factor, so proportions can change: a design of 800 by 600 in a
        // window of 1600 by 900 is scaled by (2, 1.5).
        case SCALETYPE::Stretch: return root.setScale(design.scaleTo(windowSize()));
        case SCALETYPE::FitWidth: return root.setScale(ScreenManager::getScreenFullScaleX(design.width));
        case SCALETYPE::FitHeight: return root.setScale(ScreenManager::getScreenFullScaleY(design.height));
    }
}

std::shared_ptr<Node> ReaderManager::getNodeFromStudio(std::string_view file, ALIGNTYPE align,
                                                       SCALETYPE scale, Size design) {
    return placed(loadScene(file), align, scale, design);
}

std::shared_ptr<Node> ReaderManager::getNodeFromStudio(std::span<const std::byte> contents, ALIGNTYPE align,
                                                       SCALETYPE scale, Size design) {
    // A view of the caller's bytes, not a copy, so they must stay alive until parseScene returns.
    // The length is passed along, so no closing NUL is needed.
    const std::string_view text(reinterpret_cast<const char*>(contents.data()), contents.size());
    return placed(parseScene(text, "a scene in memory"), align, scale, design);
}

std::shared_ptr<Node> ReaderManager::getActionNodeFromStudio(std::string_view file, ALIGNTYPE align,
                                                             SCALETYPE scale, bool loop, Size design) {
    auto root = getNodeFromStudio(file, align, scale, design);
    // The same file gives both the nodes and the timeline. The tag marks the running action as the
    // timeline.
    root->run(getActionFromStudio(file, loop), kTimelineTag);
    return root;
}

Action ReaderManager::getActionFromStudio(std::string_view file, bool loop) {
    return loop ? forever(playTimeline(file)) : playTimeline(file);
}

}  // namespace game
