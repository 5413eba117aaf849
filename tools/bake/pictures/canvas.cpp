/*
 * Draws SVG markup and other canvases onto a cairo image surface, and reads the pixels back as a
 * bounding box or a PNG. A canvas holds only the cairo context, which in turn keeps the surface
 * alive. Code that reads pixel memory flushes the surface first, since cairo may still hold back
 * drawing. The pixels are premultiplied in memory and become straight RGBA only on the way into a
 * PNG.
 */
#include "pictures/canvas.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>

namespace bake {
namespace {

constexpr double kLongestSide = 8192;

using Svg = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

// Takes over the error and frees it. The message is copied first, because fail throws and the text
// goes away with the error.
void check(GError* error) {
    if (!error) return;
    const std::string reason = error->message;
    g_error_free(error);
    fail("cannot render the drawing: {}", reason);
}

/// The transform goes into the document, not onto the pen: the renderer sizes its scratch surfaces by the
/// page.
Svg load(const std::string& markup, Pair size, const cairo_matrix_t& m) {
    // SVG wants the matrix column by column, hence yx before xy: doubling and moving right by 10
    // gives "matrix(2 0 0 2 10 0)". roughBounds asks for the group by its id, so the two must
    // agree.
    const std::string document = fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{}" )svg"
        R"svg(height="{}"><g id="whole-cut" transform="matrix({} {} {} {} {} {})">{}</g></svg>)svg",
        size.x, size.y, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0, markup);
    GError* error = nullptr;
    Svg svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    check(error);
    return svg;
}

cairo_surface_t* createSurface(Pair size) {
    // Sides from 1 to 8192 pass, and a fraction is dropped afterwards: 10.9 makes 10 pixels.
    if (size.x < 1 || size.y < 1 || size.x > kLongestSide || size.y > kLongestSide) {
        fail("a picture cannot be {} x {} pixels", size.x, size.y);
    }
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size.x), int(size.y));
}

// Divides the alpha out again, rounding to the nearest value. Red 64 under alpha 128 gives (64 *
// 255 + 64) / 128 = 128. Alpha 0 must skip the division, and the minimum holds back a channel that
// is larger than its alpha.
void storeStraight(std::uint32_t premultiplied, std::uint8_t* rgba) {
    const unsigned alpha = premultiplied >> 24;
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned value = premultiplied >> (16 - 8 * channel) & 0xff;
        rgba[channel] =
            alpha == 0 || alpha == 255 ? value : std::min(255u, (value * 255 + alpha / 2) / alpha);
    }
    rgba[3] = alpha;
}

}  // namespace

Canvas::Canvas(Pair size) : Canvas(createSurface(size)) {}

// cairo_create takes its own reference to the surface, so the one handed in is dropped here. From
// then on the surface lives as long as the pen.
Canvas::Canvas(cairo_surface_t* adopted) : pen_(cairo_create(adopted), cairo_destroy) {
    cairo_surface_destroy(adopted);
}

Canvas Canvas::fromPng(const fs::path& file) {
    Canvas canvas(cairo_image_surface_create_from_png(file.c_str()));
    // cairo returns a surface in an error state instead of null, and a context made on it takes
    // over that state, so one test covers a missing and a damaged file.
    if (cairo_status(canvas.pen()) != CAIRO_STATUS_SUCCESS)
        throw SourceError({file}, "is not a readable PNG");
    return canvas;
}

void Canvas::setColour(Colour colour) {
    cairo_set_source_rgb(pen(), (colour >> 16) / 255.0, (colour >> 8 & 0xff) / 255.0,
                         (colour & 0xff) / 255.0);
}

void Canvas::drawSvg(const std::string& markup, const cairo_matrix_t& toPixels) {
    // The page is as large as the document that load builds, so the renderer adds no scaling and
    // `toPixels` alone places the drawing.
    const RsvgRectangle page{0, 0, size().x, size().y};
    GError* error = nullptr;
    rsvg_handle_render_document(load(markup, size(), toPixels).get(), pen(), &page, &error);
    check(error);
}

void Canvas::blend(const Canvas& other, cairo_operator_t operation, double opacity) {
    // Saving and restoring keeps the operator and the source from leaking into later drawing with
    // this pen.
    cairo_save(pen());
    cairo_set_operator(pen(), operation);
    cairo_set_source_surface(pen(), other.surface(), 0, 0);
    cairo_paint_with_alpha(pen(), opacity);
    cairo_restore(pen());
}

const std::uint32_t* Canvas::row(int y) const {
    // The stride counts bytes and may exceed four times the width, so it is added before the cast
    // to pixels.
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface()) +
                                                  y * cairo_image_surface_get_stride(surface()));
}

std::optional<Box> Canvas::inkedPixels() const {
    cairo_surface_flush(surface());
    const int columns = width();
    int left = columns;
    int top = height();
    // `right` and `bottom` lie one past the last inked pixel. A single pixel at (3, 5) gives right
    // 4 and bottom 6, so the box is {3, 5, 1, 1}. A `bottom` still at 0 means that no pixel was
    // found.
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < height(); ++y) {
        const std::uint32_t* pixels = row(y);
        for (int x = 0; x < columns; ++x) {
            if (pixels[x] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    if (bottom == 0) return std::nullopt;
    return Box{double(left), double(top), double(right - left), double(bottom - top)};
}

std::string Canvas::png() const {
    cairo_surface_flush(surface());
    const int columns = width();
    std::vector<std::uint8_t> rgba(std::size_t(columns) * height() * 4);
    for (int y = 0; y < height(); ++y) {
        const std::uint32_t* pixels = row(y);
        for (int x = 0; x < columns; ++x) storeStraight(pixels[x], &rgba[(std::size_t(y) * columns + x) * 4]);
    }
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = png_uint_32(columns),
                    .height = png_uint_32(height()),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    // An upper bound for the file's size. The write replaces it with the real length, to which the
    // string is then cut.
    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(length, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &length, 0, rgba.data(), 0, nullptr)) {
        fail("cannot encode the picture: {}", image.message);
    }
    bytes.resize(length);
    return bytes;
}

Box roughBounds(const std::string& markup) {
    const RsvgRectangle page{0, 0, 1, 1};
    RsvgRectangle ink{};
    GError* error = nullptr;
    // The matrix is the identity, so the box comes back in the markup's own units.
    rsvg_handle_get_geometry_for_layer(load(markup, {1, 1}, {.xx = 1, .yy = 1}).get(), "#whole-cut", &page,
                                       &ink, nullptr, &error);
    check(error);
    return {ink.x, ink.y, ink.width, ink.height};
}

}  // namespace bake
