#pragma once

#include "engine/scene/sprite.h"
#include "game/core/singleton.h"
#include "game/paint/draw_passes.h"

namespace game {

/// The painter of hair dye and make-up: under a stroke, a target picture shows through on a sprite.
///
/// The painting is done on a canvas that is kept by its file's name, also from screen to screen, until it is
/// cleared. One unit of the sprite's own space is one pixel of the canvas.
class DrawManager : public DrawCopyManager, public Singleton<DrawManager> {
public:
    void onDrawBegan(Vec2 worldPoint) { lastPoint_ = worldPoint; }
    /// One step of a stroke: paints `drawFile` onto the canvas of `initFile`, from the stroke's last point to
    /// this one. The sprite catches up with its canvas at every third step.
    void drawImage(Sprite* sprite, Vec2 worldPoint, std::string_view initFile, std::string_view drawFile,
                   DRAWTYPE type, int radius, bool isAuto);
    /// Shows the stroke's last steps, if the sprite has not caught up with them.
    void onDrawEnd();
    /// Undoes the painting on a canvas. A sprite that shows it changes only when it next catches up.
    void clearDrawImage(std::string_view initFile) { drawImageAll(initFile, initFile); }
    /// Replaces all of a canvas with another picture.
    void drawImageAll(std::string_view initFile, std::string_view fullFile);

private:
    /// The sprite that is being painted on, and how far it is behind its canvas.
    struct Easel {
        Ref<Sprite> sprite;
        const Image* canvas = nullptr;
        /// The texture made from the canvas for this sprite.
        std::weak_ptr<Texture> texture;
        PixelBounds unshown;
    };

    /// Makes the brush shapes of a move: a dab at its end, then strips across the whole way.
    void decodeDrawImage(Vec2 from, Vec2 to);
    void decodePointVector(Vec2 point);
    void decodeLineVector(Vec2 point, bool horizontal);
    void joinWithStrips(Vec2 from, Vec2 to);
    void addShape(Vec2 point, Vec2 reach, bool circle);
    void paintShapes();
    void refreshSprite();

    Vec2 lastPoint_;
    Easel easel_;
};

}  // namespace game
