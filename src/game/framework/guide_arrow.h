#pragma once

#include "engine/scene/node.h"
#include "game/core/singleton.h"

namespace game {

/// A pointer that bobs over a node, on the effect layer.
class GuideArrow : public Node {
public:
    static GuideArrow& initWithRotation(float degrees, const Node& target);
    void FadeToRemove();
};

}  // namespace game
