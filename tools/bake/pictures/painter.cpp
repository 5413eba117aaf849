#include "pictures/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake {
namespace {

constexpr double kAutoMargin = 2;   ///< Pixels left round the ink by `box=auto`.
constexpr double kProbeSide = 600;  ///< Pixels along the trial rendering that finds the ink.

/// A layer's groups as SVG markup; empty where it has none.
struct Cuts {
    std::string ink;
    std::string mask;
    std::string erase;
};

/// The part of the drawing that a layer shows, and the point that it flips and turns about.
struct Frame {
    Box box;
    Pair pivot;
    bool measured = false;  ///< Found from ink that was already turned, so the box itself does not turn.
};

Cuts cutOut(const Layer& layer, FileCache<Drawing>& drawings) {
    const auto cut = [&](const std::optional<Selection>& selection, const std::vector<std::string>& hidden) {
        return selection ? drawings.get(selection->drawing).cut(selection->groups, hidden) : "";
    };
    return {recolour(cut(layer.ink, layer.hidden), layer.recolouring), cut(layer.mask, {}),
            cut(layer.erase, {})};
}

double scaleToFit(Pair content, Pair room) {
    if (room.x <= 0 || room.y <= 0) fail("the inset leaves no room");
    return std::min(room.x / content.x, room.y / content.y);
}

Pair roomIn(Pair size, double inset) { return size - Pair{2 * inset, 2 * inset}; }

/// Enlarges the drawing by `scale`, with its point `from` on the pixel `to`.
cairo_matrix_t mapping(Pair from, Pair to, double scale) {
    return {.xx = scale, .yy = scale, .x0 = to.x - from.x * scale, .y0 = to.y - from.y * scale};
}

cairo_matrix_t turned(cairo_matrix_t matrix, const Layer& layer, Pair pivot) {
    cairo_matrix_translate(&matrix, pivot.x, pivot.y);
    cairo_matrix_rotate(&matrix, layer.rotation * std::numbers::pi / 180);
    cairo_matrix_scale(&matrix, layer.flip ? -1 : 1, 1);
    cairo_matrix_translate(&matrix, -pivot.x, -pivot.y);
    return matrix;
}

Canvas render(const Cuts& cuts, Pair size, const cairo_matrix_t& toPixels) {
    const auto draw = [&](const std::string& markup) {
        Canvas canvas(size);
        canvas.drawSvg(markup, toPixels);
        return canvas;
    };
    Canvas ink = draw(cuts.ink);
    if (!cuts.mask.empty()) ink.blend(draw(cuts.mask), CAIRO_OPERATOR_DEST_IN);
    if (!cuts.erase.empty()) ink.blend(draw(cuts.erase), CAIRO_OPERATOR_DEST_OUT);
    return ink;
}

/// Finds the ink inside `area` by rendering it, turned as `layer` says.
Box probe(const Cuts& cuts, const Box& area, const Layer& layer = {}, Pair pivot = {}) {
    const double scale = kProbeSide / std::max(area.width, area.height);
    const Pair size{std::ceil(area.width * scale), std::ceil(area.height * scale)};
    const auto ink =
        render(cuts, size, turned(mapping({area.x, area.y}, {}, scale), layer, pivot)).inkedPixels();
    if (!ink) fail("nothing is drawn, so there is no box to find");
    const Box found{area.x + ink->x / scale, area.y + ink->y / scale, ink->width / scale,
                    ink->height / scale};
    const bool coarse = std::max(ink->width, ink->height) < kProbeSide / 3 && scale < 4;
    return coarse ? probe(cuts, found.grown(2 / scale), layer, pivot) : found;
}

Frame measure(const Layer& layer, const Cuts& cuts) {
    const Box rough = roughBounds(cuts.ink);
    const double blurRoom = 40 + std::max(rough.width, rough.height) / 8;
    const Box ink = probe(cuts, rough.grown(blurRoom));
    if (layer.rotation == 0) return {ink, ink.centre(), true};
    const Box sweep = Box::around(ink.centre(), {}).grown(std::hypot(ink.width, ink.height) / 2);
    return {probe(cuts, sweep, layer, ink.centre()), ink.centre(), true};
}

/// The box on whole pixels, so that pictures cut from one drawing line up without blur.
Box snapped(const Box& box, double scale) {
    const double left = std::round(box.x * scale);
    const double top = std::round(box.y * scale);
    const double right = std::round((box.x + box.width) * scale);
    const double bottom = std::round((box.y + box.height) * scale);
    return {left / scale, top / scale, (right - left) / scale, (bottom - top) / scale};
}

/// Lays the layers of one picture on each other.
class Easel {
public:
    explicit Easel(const Recipe& recipe) : recipe_(recipe) {}

    void add(const Layer& layer, const Cuts& cuts) {
        if (layer.autoBox) {
            frame_ = measure(layer, cuts);
            frame_.box = withMargin(frame_.box, layer);
        } else if (layer.box) {
            frame_ = {*layer.box, layer.box->centre()};
        }
        if (!painting_) start();
        if (layer.ink) draw(layer, cuts);
    }

    Painting finish() {
        if (painting_) return std::move(*painting_);
        return {Canvas(*recipe_.size), {0, 0, recipe_.size->x, recipe_.size->y}};
    }

private:
    Box withMargin(const Box& ink, const Layer& layer) const {
        if (!painting_ && !recipe_.size)
            return snapped(ink.grown(kAutoMargin / recipe_.scale), recipe_.scale);
        const Pair room =
            roomIn(painting_ ? painting_->canvas.size() : *recipe_.size, layer.inset + kAutoMargin);
        return ink.grown(kAutoMargin / scaleToFit(ink.size(), room));
    }

    void start() {
        const Box box = recipe_.size ? Box::around(frame_.box.centre(), *recipe_.size) : frame_.box;
        painting_ = {Canvas(pixelSize(box, recipe_.scale)), box};
    }

    double scaleOf(const Layer& layer) const {
        // Fitting would spoil the picture's own scale by the rounding of its size.
        const Box& own = painting_->box;
        const bool ownSize = frame_.box.width == own.width && frame_.box.height == own.height;
        if (ownSize && layer.inset == 0) return recipe_.scale;
        return scaleToFit(frame_.box.size(), roomIn(painting_->canvas.size(), layer.inset));
    }

    void draw(const Layer& layer, const Cuts& cuts) {
        Canvas& canvas = painting_->canvas;
        const auto upright = mapping(frame_.box.centre(), canvas.size() * 0.5 + layer.offset, scaleOf(layer));
        const auto toPixels = turned(upright, layer, frame_.pivot);
        Canvas ink = render(cuts, canvas.size(), toPixels);
        if (layer.fill) {
            ink.setColour(*layer.fill);
            cairo_set_operator(ink.pen(), CAIRO_OPERATOR_IN);
            cairo_paint(ink.pen());
        }
        clipToFrame(frame_.measured ? upright : toPixels);
        canvas.blend(ink, CAIRO_OPERATOR_OVER, layer.opacity);
        cairo_reset_clip(canvas.pen());
    }

    void clipToFrame(const cairo_matrix_t& toPixels) {
        cairo_t* pen = painting_->canvas.pen();
        cairo_set_matrix(pen, &toPixels);
        cairo_rectangle(pen, frame_.box.x, frame_.box.y, frame_.box.width, frame_.box.height);
        cairo_identity_matrix(pen);
        // An upright cut falls between whole pixels, or a backdrop would get a translucent edge.
        cairo_set_antialias(pen, toPixels.xy == 0 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
        cairo_clip(pen);
    }

    const Recipe& recipe_;
    std::optional<Painting> painting_;
    Frame frame_;
};

}  // namespace

Painting Painter::paint(const Recipe& recipe) {
    Easel easel(recipe);
    for (const Layer& layer : recipe.layers) easel.add(layer, cutOut(layer, drawings_));
    return easel.finish();
}

Hash Painter::stamp(const Recipe& recipe) {
    std::string sources = recipe.description;
    for (const Layer& layer : recipe.layers) {
        for (const auto* selection : {&layer.ink, &layer.mask, &layer.erase}) {
            if (*selection) sources += fmt::format(" {}", hashes_.get((*selection)->drawing).value);
        }
    }
    return hashOf(sources);
}

Hash Painter::essence(const Recipe& recipe) {
    std::string sources = recipe.description;
    for (const Layer& layer : recipe.layers) {
        const Cuts cuts = cutOut(layer, drawings_);
        sources += cuts.ink + cuts.mask + cuts.erase;
    }
    return hashOf(sources);
}

}  // namespace bake
