#pragma once

#include <vector>

#include "game/paint/picture_cache.h"
#include "game/paint/pixel_bounds.h"

namespace game {

/// How a brush brings the target picture onto the canvas.
enum class DRAWTYPE { Copy = 0, Cover = 1, Clear = 2 };

/// One brush shape, in pixels of the canvas: a round dab, or a strip of which every point counts.
struct DrawRect : PixelBounds {
    int centerX = 0;
    int centerY = 0;
    bool circle = false;
};

/// What every way of painting shares: the canvases, the targets, the brush and its shapes.
class DrawImageManager {
public:
    /// The canvas of a file, with all that has been painted on it.
    engine::Image& getInitImageIcon(std::string_view file) { return initImageIcons_.get(file); }
    /// The target picture of a file: a copy of its own, even if the file is a canvas too.
    const engine::Image& getDrawImageIcon(std::string_view file) { return drawImageIcons_.get(file); }

    engine::Image* getInitImage() const { return initImage_; }
    void setInitImage(engine::Image* canvas) { initImage_ = canvas; }
    const engine::Image* getDrawImage() const { return drawImage_; }
    void setDrawImage(const engine::Image* target) { drawImage_ = target; }
    /// Whether the points of a stroke are joined.
    bool getIsAuto() const { return isAuto_; }
    void setIsAuto(bool joined) { isAuto_ = joined; }
    int getRadius() const { return radius_; }
    void setRadius(int radius) { radius_ = radius; }
    DRAWTYPE getDrawType() const { return drawType_; }
    void setDrawType(DRAWTYPE type) { drawType_ = type; }
    /// Steps since the sprite last caught up with its canvas.
    int getDrawLockNum() const { return drawLockNum_; }
    void setDrawLockNum(int steps) { drawLockNum_ = steps; }

protected:
    /// The pixels that both the canvas and the target have.
    PixelBounds paintable() const;
    /// Calls `rule(shape, x, y)` for every paintable point of every shape.
    template <class Rule>
    void runPass(Rule rule);
    engine::Pixel& canvasPixel(int x, int y) { return initImage_->at(x, y); }
    engine::Pixel targetPixel(int x, int y) const { return drawImage_->at(x, y); }

    std::vector<DrawRect> drawRects_;
    PictureCache initImageIcons_;
    /// Whether the last pass wrote a pixel, and a box round all that it wrote.
    bool isChanged_ = false;
    PixelBounds changed_;

private:
    PictureCache drawImageIcons_;
    engine::Image* initImage_ = nullptr;
    const engine::Image* drawImage_ = nullptr;
    bool isAuto_ = false;
    int radius_ = 0;
    DRAWTYPE drawType_ = DRAWTYPE::Copy;
    int drawLockNum_ = 0;
};

/// Wiping: each pass takes the canvas two fifths of the way to the target.
class DrawClearManager : public DrawImageManager {
protected:
    void drawClearData();

private:
    void drawClearImage(int x, int y);
};

/// A soft brush: the target at once under its middle, less and less of it toward its edge.
class DrawCoverManager : public DrawClearManager {
protected:
    void drawCoverData();

private:
    void drawCoverImage(const DrawRect& shape, int x, int y);
};

/// A hard brush: the target's pixels replace the canvas's.
class DrawCopyManager : public DrawCoverManager {
protected:
    void drawCopyData();

private:
    void drawCopyImage(int x, int y);
};

}  // namespace game
