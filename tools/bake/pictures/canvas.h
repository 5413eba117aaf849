#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "core/files.h"
#include "core/words.h"

namespace bake {

/// Pixels to draw on, transparent at first.
class Canvas {
public:
    explicit Canvas(Pair size);
    static Canvas fromPng(const fs::path& file);

    cairo_t* pen() const { return pen_.get(); }
    cairo_surface_t* surface() const { return cairo_get_target(pen()); }
    int width() const { return cairo_image_surface_get_width(surface()); }
    int height() const { return cairo_image_surface_get_height(surface()); }
    Pair size() const { return {double(width()), double(height())}; }

    void setColour(Colour colour);

    /// Draws SVG markup whose units `toPixels` maps onto the canvas.
    void drawSvg(const std::string& markup, const cairo_matrix_t& toPixels);

    void blend(const Canvas& other, cairo_operator_t operation, double opacity = 1);

    /// The pixels that are not transparent, if there are any.
    std::optional<Box> inkedPixels() const;

    /// The PNG file, with straight alpha.
    std::string png() const;

private:
    explicit Canvas(cairo_surface_t* adopted);
    const std::uint32_t* row(int y) const;

    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen_;
};

/// The box round the shapes of SVG markup. It knows nothing of clipping or blur, so it is only a first guess.
Box roughBounds(const std::string& markup);

}  // namespace bake
