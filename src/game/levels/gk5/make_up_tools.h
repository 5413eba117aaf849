#pragma once

#include <optional>
#include <span>

#include "game/levels/common/save_face_view.h"

namespace game {

/// The lists of the make-up level, one for each tool.
enum class KELUGK5HuaZhuang_LIST {
    None = 1,
    Pupils = 2,
    Lashes1 = 3,
    Brows1 = 4,
    Earrings = 5,
    Lipstick = 6,
    Blush = 7,
    Hair = 8,
    Headwear = 9,
    Necklace = 10,
    Eyeliner = 11,
    EyeShadow = 12,
    Lashes2 = 13,
    Brows2 = 14,
    Lashes3 = 15,
    Brows3 = 16,
};

/// The parts of a finished look.
enum class KELUGK5HuaZhuang_DONE {
    Pupils,
    Eyeliner,
    EyeShadow,
    Lashes,
    Brows,
    Lipstick,
    Blush,
    Hair,
    Headwear,
    Earrings,
    Necklace,
};
constexpr size_t kMakeUpParts = 11;

/// A sprite of the face that is painted on, and how the brushes that share it behave.
struct FaceLayer {
    const char* path;
    /// The picture that it starts from, and the item that this is.
    const char* canvas;
    int plainItem = 0;
    int radius = 15;
    /// How the brush is turned in the hand.
    float rotation = 0;
    /// The brush is not missed in the case while it is in the hand.
    bool keepSource = false;
    /// What comes off the brush, and where, in fractions of its size.
    const char* particle;
    Vec2 particleAt;
};

/// What a tool that is dragged over the face paints. Pictures have {} for the item's number.
struct Brush {
    const FaceLayer* layer;
    const char* picture;
    /// Where it paints, as in `DropView::tipPoint`.
    Vec2 point;
    /// The page that its tip is looked for on, and the tip in the item's colour; mascara has none.
    const char* page = nullptr;
    const char* tip = nullptr;
};

/// A tool of the make-up case with its list. An item is either painted on with the brush, or put on at once.
struct MakeUpTool {
    const char* name;
    KELUGK5HuaZhuang_LIST kind;
    KELUGK5HuaZhuang_DONE part;
    const char* iconName;
    const char* iconPicture;
    int items;
    DataManager::Getter getter;
    DataManager::Setter setter;
    std::optional<Brush> brush;
    void (SaveFaceView::*dress)(bool effect) = nullptr;

    int chosen() const { return (data().*getter)(); }
    void choose(int item) const { (data().*setter)(item); }
};

std::span<const MakeUpTool> makeUpTools();
/// Null for anything but the fifteen tools.
const MakeUpTool* findMakeUpTool(std::string_view name);
const MakeUpTool* findMakeUpTool(KELUGK5HuaZhuang_LIST kind);

}  // namespace game
