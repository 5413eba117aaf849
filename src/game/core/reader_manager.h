#pragma once

#include <span>

#include "engine/scene/node.h"
#include "game/core/design.h"

namespace game {

/// Where in the window a scene file's root is put.
enum class ALIGNTYPE {
    None = 1,
    Centre = 2,
    BottomLeft = 3,
    TopLeft = 4,
    Left = 5,
    Top = 6,
    BottomRight = 7,
    TopRight = 8,
    Right = 9,
    Bottom = 10,
};

/// How a scene file's root is scaled to the window.
enum class SCALETYPE { None = 1, Cover = 2, Fit = 3, Stretch = 4, FitWidth = 5, FitHeight = 6 };

/// Turns scene files into node trees that suit the window.
class ReaderManager {
public:
    static constexpr int kTimelineTag = 1101;

    static std::shared_ptr<Node> getNodeFromStudio(std::string_view file, ALIGNTYPE align, SCALETYPE scale,
                                                   Size design = kScreenDesign);
    /// From the contents of a scene file.
    static std::shared_ptr<Node> getNodeFromStudio(std::span<const std::byte> contents, ALIGNTYPE align,
                                                   SCALETYPE scale, Size design = kScreenDesign);
    /// With the file's timeline running on it.
    static std::shared_ptr<Node> getActionNodeFromStudio(std::string_view file, ALIGNTYPE align,
                                                         SCALETYPE scale, bool loop,
                                                         Size design = kScreenDesign);
    /// The timeline alone, to be run with `kTimelineTag`.
    static Action getActionFromStudio(std::string_view file, bool loop);

    static void scaleToWindow(Node& root, SCALETYPE scale, Size design);
};

}  // namespace game
