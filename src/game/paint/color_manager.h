#pragma once

#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/core/singleton.h"

namespace game {

/// A colouring book: a tap fills one region of a line drawing.
class ColorManager : public Singleton<ColorManager> {
public:
    /// Starts on a fresh copy of a drawing, which `sprite` will show from the first fill on.
    void addColorImage(Sprite* sprite, std::string_view file);
    /// Fills the region under a point.
    void drawColor(Vec2 worldPoint, Color colour);
    /// Fills the regions under and round a point, so that a tap on an outline still colours something.
    void drawCircleColor(Vec2 worldPoint, Color colour);

    /// Takes a pixel's colour as the one to be replaced. False outside the picture and on a black line.
    bool onClickColor(int x, int y);
    /// Spreads a colour from a point of the picture over all that has the colour to be replaced.
    void decodeDrawImage(Vec2 point, Color colour);
    /// Colours one pixel and marks it as done, if it is one to be replaced.
    bool drawImage(int x, int y, Color colour);
    /// Takes the marks off, so that the same pixels can be filled again.
    void drawImageEnd();

private:
    bool fillFrom(Vec2 point, Color colour);
    void showFills();

    Image picture_;
    Ref<Sprite> sprite_;
    Color seedColour_;
};

}  // namespace game
