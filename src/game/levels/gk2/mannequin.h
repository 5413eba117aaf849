#pragma once

#include "engine/scene/sprite.h"
#include "game/core/singleton.h"

namespace game {

/// The dress form, "mote". Each `show` function puts one stored choice on it and answers the part that
/// changed.
class Mannequin {
public:
    /// From the level's UI node.
    explicit Mannequin(Node& ui) : form_(ui.part("mote")) {}

    Node& form() const { return form_; }
    Node& top() const { return form_.part("shangyi"); }
    Node& skirt() const { return form_.part("xiayi"); }
    Node& sleeves() const { return form_.part("xiuzi"); }
    /// The pieces of lace that trim a style of skirt.
    Node& laceSet(int skirtStyle) const;

    Node& showTop() const;
    Node& showSkirt() const;
    Node& showSleeves() const;
    Node& showPattern() const;
    Node& showCorsage() const;
    Node& showDecoration() const;

private:
    Node& wear(std::string_view part, const std::string& picture) const;

    Node& form_;
};

}  // namespace game
