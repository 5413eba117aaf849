#pragma once

#include "engine/scene/node.h"
#include "game/core/singleton.h"

namespace game {

/// Where on a node a hint hand goes. A guide hand hangs below its point at `Top` and stands on it at
/// `BottomLeft`.
enum class HEADPOSITION { Position = 1, Top = 2, BottomLeft = 4, Right = 6, Centre = 8 };

/// The hands that show the player what to do. They live on the effect layer.
class HeadManager : public Singleton<HeadManager> {
public:
    /// A tapping hand, which replaces every other hint.
    static void addClickHead(const Node& node, HEADPOSITION where = HEADPOSITION::Position);
    static void removeClickHead();
    /// One more tapping hand.
    static void addClickHeads(const Node& node, HEADPOSITION where);
    static void removeClickHeads();

    /// A hand that glides again and again between two points of the world, replacing every other hint.
    static void addMoveHead(Vec2 from, Vec2 to);
    static void addMoveHead(const Node& from, const Node& to);
    static void addMoveHead(const Node& from, Vec2 to);
    static void addMoveHead(const std::vector<Vec2>& path);
    static void removeMoveHead();
    static void setMoveHeadVisible(bool visible);

    static void addCircleHead(const Node& node);
    static void removeCircleHead();

    /// A pointing hand, one for each node.
    static void addGuideHead(const Node& node, HEADPOSITION where);
    static void addGuideHeadWithRotate(const Node& node, float degrees);
    static void removeGuideHead();
    static void removeGuideHead(const Node& node);
};

}  // namespace game
