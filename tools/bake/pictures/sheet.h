#pragma once

#include <vector>

#include "pictures/canvas.h"

namespace bake {

/// How a review sheet is laid out.
struct SheetStyle {
    std::optional<Pair>
        cell;         ///< Pictures are fitted to it. Without one they are only shrunk, to fit the page.
    int columns = 0;  ///< 0: as many as make the page about square.
    std::optional<Colour> ground;  ///< Without one, a soft checker that shows what is transparent.
};

/// A picture on a review sheet.
struct Exhibit {
    std::string label;
    Canvas picture;
};

/// Many pictures on one page, each with its label and size under it.
Canvas makeSheet(const std::vector<Exhibit>& exhibits, const SheetStyle& style);

/// Reads PNG files, labelled by their paths without the folders that all share.
std::vector<Exhibit> loadExhibits(const std::vector<std::string>& files);

}  // namespace bake
