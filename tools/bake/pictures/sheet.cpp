/*
 * Arranges pictures in a grid on one page, filled row by row in the order given. `makeSheet` first
 * settles the cell size, then the columns and rows, then shrinks the cells if it chose their size
 * itself; the page is created only after that, as its size follows from all three. Each picture is
 * then scaled into its cell over a ground, with two lines of text below. `loadExhibits` supplies
 * such pictures from files, in the order of the list.
 */
#include "pictures/sheet.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr double kGap = 8;
// Holds two lines: `drawLabel` puts their baselines 14 and 28 pixels below the cell.
constexpr double kLabelHeight = 30;
constexpr double kFontSize = 12;
constexpr double kCheckerSide = 12;
constexpr double kSmallestCell = 90;
constexpr double kPageSide = 1800;
constexpr Colour kPaper = 0xfffaf0;
constexpr Colour kCheckerLight = 0xdcd9e0;
constexpr Colour kCheckerDark = 0xd0cdd6;
constexpr Colour kLabelColour = 0x3d1a45;

// Width and height are taken separately, so 300 x 50 and 40 x 200 give 300 x 200, which may be the
// size of no picture.
Pair largestSize(const std::vector<Exhibit>& exhibits) {
    Pair largest{kSmallestCell, kSmallestCell};
    for (const auto& [label, picture] : exhibits) {
        largest = {std::max(largest.x, picture.size().x), std::max(largest.y, picture.size().y)};
    }
    return largest;
}

void fillBox(Canvas& page, const Box& box, Colour colour) {
    page.setColour(colour);
    cairo_rectangle(page.pen(), box.x, box.y, box.width, box.height);
    cairo_fill(page.pen());
}

void drawGround(Canvas& page, const Box& box, const SheetStyle& style) {
    fillBox(page, box, style.ground.value_or(kCheckerLight));
    if (style.ground) return;
    for (int row = 0; row * kCheckerSide < box.height; ++row) {
        // Odd rows start one square further right, which makes the checker. Squares at the right
        // and bottom edges are cut to the box: in one 30 wide, the third column starts at 24 and
        // is 6 wide.
        for (int column = row % 2; column * kCheckerSide < box.width; column += 2) {
            const double x = column * kCheckerSide;
            const double y = row * kCheckerSide;
            const double width = std::min(kCheckerSide, box.width - x);
            fillBox(page, {box.x + x, box.y + y, width, std::min(kCheckerSide, box.height - y)},
                    kCheckerDark);
        }
    }
}

void drawPicture(Canvas& page, const Canvas& picture, const Box& cell, const SheetStyle& style) {
    double scale = std::min(cell.width / picture.width(), cell.height / picture.height());
    // Only a cell size asked for by the caller may enlarge a picture.
    if (!style.cell) scale = std::min(scale, 1.0);
    const Pair size = picture.size() * scale;
    const Pair corner = cell.centre() - size * 0.5;
    // Whole pixels keep the edges of the ground sharp; the picture is drawn from the same rounded
    // corner.
    const Box box{std::round(corner.x), std::round(corner.y), std::round(size.x), std::round(size.y)};
    drawGround(page, box, style);
    // Saved so that the shift and scale do not carry over to the label and the next picture.
    cairo_save(page.pen());
    cairo_translate(page.pen(), box.x, box.y);
    cairo_scale(page.pen(), scale, scale);
    cairo_set_source_surface(page.pen(), picture.surface(), 0, 0);
    cairo_paint(page.pen());
    cairo_restore(page.pen());
}

/// One centred line. Of a text that is too long the end is kept, where names differ.
void drawLabel(Canvas& page, std::string text, const Box& cell, int line) {
    cairo_text_extents_t extents;
    // Ends at the latest with an empty text, even if the cell is too narrow for one letter.
    for (;; text.erase(0, 1)) {
        cairo_text_extents(page.pen(), text.c_str(), &extents);
        if (extents.x_advance <= cell.width || text.empty()) break;
    }
    page.setColour(kLabelColour);
    cairo_move_to(page.pen(), cell.centre().x - extents.x_advance / 2,
                  cell.y + cell.height + line * (kFontSize + 2));
    cairo_show_text(page.pen(), text.c_str());
}

}  // namespace

Canvas makeSheet(const std::vector<Exhibit>& exhibits, const SheetStyle& style) {
    const int count = int(exhibits.size());
    Pair cell = style.cell.value_or(largestSize(exhibits));
    // Balances columns * cell.x against rows * cell.y. Twelve cells of 300 x 100 give sqrt(12 *
    // 100 / 300) = 2 columns and so 6 rows, a square of 600 x 600.
    const int squareColumns = std::min(count, int(std::ceil(std::sqrt(count * cell.y / cell.x))));
    const int columns = style.columns ? style.columns : squareColumns;
    // Rounds up, so that a last row that is only partly filled is counted: 10 in 4 columns take 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    if (!style.cell) {
        // Four columns of 600 make 2400, so the factor is at most 1800 / 2400 = 0.75. Gaps and
        // labels are not counted, so the page can exceed kPageSide.
        const double shrink = std::min({1.0, kPageSide / (columns * cell.x), kPageSide / (rows * cell.y)});
        cell = {std::max(kSmallestCell, std::round(cell.x * shrink)), std::ceil(cell.y * shrink)};
    }
    const Pair pitch = cell + Pair{kGap, kGap + kLabelHeight};

    Canvas page({columns * pitch.x + kGap, rows * pitch.y + kGap});
    fillBox(page, {0, 0, page.size().x, page.size().y}, kPaper);
    // Must come before the labels, which are measured as well as drawn at the pen's current size.
    cairo_set_font_size(page.pen(), kFontSize);
    for (int i = 0; i < count; ++i) {
        const auto& [label, picture] = exhibits[i];
        const auto row = i / columns;
        const Box place{kGap + i % columns * pitch.x, kGap + row * pitch.y, cell.x, cell.y};
        drawPicture(page, picture, place, style);
        drawLabel(page, label, place, 1);
        drawLabel(page, fmt::format("{} x {}", picture.width(), picture.height()), place, 2);
    }
    return page;
}

std::vector<Exhibit> loadExhibits(const std::vector<std::string>& files) {
    std::string shared = files.at(0);
    // Cuts `shared` down to the beginning that it has in common with each file in turn.
    for (const auto& file : files) shared.erase(std::ranges::mismatch(shared, file).in1, shared.end());
    // Goes back to a whole folder: "out/ab.png" and "out/ac.png" share "out/a", but only "out/" is
    // dropped. Without a '/', rfind gives npos, and adding 1 wraps it to 0, which keeps the whole
    // path.
    const std::size_t start = shared.rfind('/') + 1;

    std::vector<Exhibit> exhibits;
    exhibits.reserve(files.size());
    for (const auto& file : files) {
        exhibits.push_back({fs::path(file.substr(start)).replace_extension(), Canvas::fromPng(file)});
    }
    return exhibits;
}

}  // namespace bake
