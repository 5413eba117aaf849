#pragma once

#include "engine/text/label.h"
#include "game/core/singleton.h"

/// The speech boxes of a view. Its UI node has them as the children of "dhk_root"; each holds labels named
/// "text". A box's tag and a label's tag, the line's number, make the key of the line's text: "3_5".
namespace game::dialogue {

/// How the label of a line is told from a box's other children.
enum class Match { NameAndTag, TagAlone };

/// What to do once a line has gone; it gets the line's label.
using Closed = std::function<void(Node& line)>;

/// Hides all boxes, and brings them in front of the rest.
void prepare(Node& ui);
/// Pops in the box of a line, and types the line out.
void show(Node& ui, int line, Match match = Match::NameAndTag);
/// For the start of a view's touch handling. A touch closes a line that is all there, or one that is still
/// being typed if it hits the skip button. True when it did.
bool closeOnTouch(Node& ui, const Touch& touch, const Closed& closed = {});
/// The same for one box, which may be null.
bool closeBoxOnTouch(Node* box, const Touch& touch, Match match, std::string_view sound,
                     const Closed& closed = {});
/// The key of a line's text.
std::string keyOf(const Node& line);

}  // namespace game::dialogue
