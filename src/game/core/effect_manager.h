#pragma once

#include "engine/scene/sprite.h"
#include "game/core/singleton.h"

namespace game {

/// The canned animations. Each is just actions on its node: stopping those ends it.
class EffectManager : public Singleton<EffectManager> {
public:
    /// Pops in from nothing, and out to nothing.
    static void playBySmallToBig(Node& node, Vec2 scale = {1, 1});
    static void playByBigToSmall(Node& node, Vec2 scale = {1, 1});
    /// The same after stopping whatever the node was doing.
    static void addToBigUI(Node& node);
    static void removeToBigUI(Node& node);
    /// Shows a button, grows it from nothing and keeps it breathing, to invite a tap.
    static void playPulse(Node& button, float secondsEachWay = 0.75f);
    /// Swings for ever.
    static void playShake(Node& node);
    /// Hops for ever.
    static void playJump(Node& node);
    /// The squash of a pressed button, ending at `scale`.
    static void playToFlatToInit(Node& node, Vec2 scale);
    /// "No": a sound and a quick shake, also of the first sibling with the same tag.
    static void shakeNode(Node& node);
    /// Shows a hidden hint and lets it glow for ever.
    static void playShanShuo(Node& node);
    /// Blinks a picture of closed eyes for ever.
    static void addZhaYan(Node& closedEyes);
    /// Swells, then shrinks back with a full turn.
    static void addPinTu(Node& node);
    /// Puts a tick on the node.
    static void addDuiGou(Node& node);

    /// A tool flies in from its side of the window and swings, or flies out.
    static void addToolEffect(Node& node);
    static void removeToolEffect(Node& node);

    /// The camera's flash.
    static void addPrintScreen();
    /// Fades the window to black and back; it is fully black from 0.5 s to 1.5 s.
    static void addZhuanChang();

    /// Adds the turning ring that says that the server's answer is awaited.
    static Sprite& addSpinner(Node& parent, std::string_view name, float scale);

    /// A twin of the sprite, in the same place.
    static Sprite& getNewSprite(const Sprite& sprite);
    /// Where `other` is, as a position for `node`.
    static Vec2 getNodeVec2(const Node& node, const Node& other);

    /// The sound of something that slides in or out.
    static Action whoosh();
    /// Shows a node, fading it in from nothing.
    static Action appear(float seconds);
    /// Breathes between scale 1 and a little more, for ever.
    static Action pulse(float secondsEachWay = 0.75f);
    /// One hop on the spot.
    static Action hop();
    /// From side to side by this angle, for ever.
    static Action swing(float degrees);
    /// Swells a little and shrinks back, each in this time.
    static Action throb(float secondsEachWay);
    /// Turns round for ever.
    static Action spin(float secondsPerTurn);
};

}  // namespace game
