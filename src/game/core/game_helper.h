#pragma once

#include <algorithm>

#include "engine/scene/sprite.h"
#include "game/core/singleton.h"

namespace game {

class HuaDong;

/// A small toolbox for loaded node trees.
class GameHelper : public Singleton<GameHelper> {
public:
    /// Searches everything below `root`: a node's own children first, then each child's subtree in turn.
    static Node* getChildFromNodeByName(const Node* root, std::string_view name);
    static Node* getChildFromNodeByNameAndTag(const Node* root, std::string_view name, int tag);
    /// The same search for a node that the scene file must have; see `Node::part`.
    template <class T = Node>
    static T& getPart(Node& root, std::string_view name) {
        T* found = dynamic_cast<T*>(getChildFromNodeByName(&root, name));
        return found ? *found : root.part<T>(name);
    }

    /// The decimal number at the start of a text, after any blanks and a sign; 0 when there is none or it is
    /// too large.
    static int StringToInt(std::string_view text);
    static std::string IntToString(int value) { return std::to_string(value); }
    template <class T>
    static bool ishadValueFromVector(const std::vector<T>& values, T value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    }

    /// Where `other` is, as a position for `node`: by its own position, or by its bottom left corner.
    static Vec2 getNodeVecFromAnotherNode(const Node& node, const Node& other, bool byPosition);
    /// Changes the anchor while the node stays where it is.
    static void reset_anchorpoint(Node& node, Vec2 anchor);
    /// A new node that looks the same, with or without copies of its children.
    static std::shared_ptr<Node> copyNode(const Node* node, bool deep);
    /// Shows a picture cut to the shape of a mask.
    static void resetSpriteShow(Sprite& sprite, std::string_view maskFile, std::string_view pictureFile);
    /// How much of a painting is exactly its target, from 0 to 100. What is blank in both does not count.
    static float getDrawColorPercent(std::string_view canvasFile, std::string_view targetFile);

    /// Puts a swipe guide of a layout over `target`. An empty event name keeps the guide's own.
    static HuaDong& createJianTouWithTag(int layout, Node& parent, const Node& target, float scale = 1,
                                         std::string_view eventName = {}, bool anyTouch = true);
};

}  // namespace game
