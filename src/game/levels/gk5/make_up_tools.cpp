/*
 * Holds the table that drives the make-up level: one row per tool, with its list, its stored
 * choice and the way it gets onto her face. A row has either a brush, which paints on a
 * `FaceLayer`, or a `dress` method, which puts the item on in one go. The tool case looks rows up
 * by the name of the touched node, the list by its kind, so both must stay unique. Tools may share
 * a layer and a part, as the three kinds of lashes and the three of brows do.
 */
#include "game/levels/gk5/make_up_tools.h"

#include <algorithm>

#include "game/core/tables.h"

namespace game {
namespace {

using List = KELUGK5HuaZhuang_LIST;
using Part = KELUGK5HuaZhuang_DONE;

// Shared by the eyeliner and the brows.
constexpr const char* kPenSparks = "particle/huazhuang/particle_bi.plist";
// Shared by the lashes and the lips.
constexpr const char* kHearts = "particle/huazhuang/particle_kouhong.plist";

// The canvas is both the bare picture and the key under which the strokes are drawn and later
// cleared. Its name is also what the eyeliner's picture pattern gives for item 0.
constexpr FaceLayer kEyeliner{.path = "ren/face/yanxian",
                              .canvas = "q_5/zr/q_yx_0.png",
                              .particle = kPenSparks,
                              .particleAt = {0.05f, 0.95f}};
// `keepSource` is set here and for the blush only; the case passes it on when a drag begins.
constexpr FaceLayer kEyeShadow{.path = "ren/face/yanying",
                               .canvas = "q_5/zr/q_yy_0.png",
                               .keepSource = true,
                               .particle = "particle/huazhuang/particle_yanying.plist",
                               .particleAt = {0.15f, 0.85f}};
// One layer for three tools, so wiping with any of them clears the strokes of all three.
constexpr FaceLayer kLashes{.path = "ren/face/jiemao",
                            .canvas = "q_5/zr/q_jm_0.png",
                            .rotation = -45,
                            .particle = kHearts,
                            .particleAt = {0.5f, 0.85f}};
// Brows are never absent: the canvas is item 1 of the first brow tool, and `plainItem` makes 1 the
// choice that remains after a wipe.
constexpr FaceLayer kBrows{.path = "ren/face/meimao",
                           .canvas = "q_5/zr/q_1mm_1.png",
                           .plainItem = 1,
                           .rotation = 31,
                           .particle = kPenSparks,
                           .particleAt = {0.05f, 0.95f}};
// The canvas is the picture of lipstick 1, so `plainItem` must be 1 as well. The first stroke with
// nothing chosen stores that number too.
constexpr FaceLayer kLips{.path = "ren/face/kouhong",
                          .canvas = "q_5/zr/q_kh_1.png",
                          .plainItem = 1,
                          .radius = 20,
                          .rotation = -45,
                          .particle = kHearts,
                          .particleAt = {0.5f, 0.85f}};
// The widest brush that is given here, at 30 against 20 for the lips.
constexpr FaceLayer kBlush{.path = "ren/face/saihong",
                           .canvas = "q_5/zr/q_sh_0.png",
                           .radius = 30,
                           .keepSource = true,
                           .particle = "particle/huazhuang/particle_saihong.plist",
                           .particleAt = {0.3f, 0.7f}};

// The values are matched to the fields by position: name, list, part, icon class, icon picture,
// number of items, getter, setter, brush, dress method. A row with `std::nullopt` for its brush
// must name a dress method, because `putOn` calls it unchecked. The lash brushes stop after the
// tip's point; they have no page or tip picture, so `colourTip` must not be called for them. Rows
// that share a part finish it together: a stroke of any brow brush marks the brows as done.
constexpr MakeUpTool kTools[] = {
    {"tongkong", List::Pupils, Part::Pupils, "icon_KELUGK5HuaZhuang_TongKong", "q_5/ui/q_tkui_{}.png", 12,
     &DataManager::getGK5TongKongKELUGAME, &DataManager::setGK5TongKongKELUGAME, std::nullopt,
     &SaveFaceView::addGK5TongKongKELUGAME},
    {"yanxian", List::Eyeliner, Part::Eyeliner, "icon_KELUGK5HuaZhuang_yanxian", "q_5/ui/q_yxui_{}.png", 12,
     &DataManager::getGK5YanXianKELUGAME, &DataManager::setGK5YanXianKELUGAME,
     Brush{&kEyeliner, "q_5/zr/q_yx_{}.png", {-0.75f, 0.75f}, "tool2", "q_5/daoju/q_yxbt_{}.png"}},
    {"yanying", List::EyeShadow, Part::EyeShadow, "icon_KELUGK5HuaZhuang_yanying", "q_5/ui/q_yyui_{}.png", 12,
     &DataManager::getGK5YanYingKELUGAME, &DataManager::setGK5YanYingKELUGAME,
     Brush{&kEyeShadow, "q_5/zr/q_yy_{}.png", {-0.7f, 0.7f}, "tool2", "q_5/daoju/q_yybt_{}.png"}},
    {"jiemao", List::Lashes1, Part::Lashes, "icon_KELUGK5HuaZhuang_jiemao", "q_5/ui/q_1jm_{}.png", 6,
     &DataManager::getGK5JieMaoKELUGAME, &DataManager::setGK5JieMaoKELUGAME,
     Brush{&kLashes, "q_5/zr/q_1jm_{}.png", {-1.83f, 0.43f}}},
    {"jiemao2", List::Lashes2, Part::Lashes, "icon_KELUGK5HuaZhuang_jiemao2", "q_5/ui/q_2jm_{}.png", 6,
     &DataManager::getGK5JieMaoKELUGAME2, &DataManager::setGK5JieMaoKELUGAME2,
     Brush{&kLashes, "q_5/zr/q_2jm_{}.png", {-1.83f, 0.43f}}},
    {"jiemao3", List::Lashes3, Part::Lashes, "icon_KELUGK5HuaZhuang_jiemao3", "q_5/ui/q_3jm_{}.png", 6,
     &DataManager::getGK5JieMaoKELUGAME3, &DataManager::setGK5JieMaoKELUGAME3,
     Brush{&kLashes, "q_5/zr/q_3jm_{}.png", {-1.83f, 0.43f}}},
    {"meimao", List::Brows1, Part::Brows, "icon_KELUGK5HuaZhuang_meimao", "q_5/ui/q_1mm_{}.png", 6,
     &DataManager::getGK5MeiMaoKELUGAME, &DataManager::setGK5MeiMaoKELUGAME,
     Brush{&kBrows, "q_5/zr/q_1mm_{}.png", {-0.51f, 1.55f}, "tool4", "q_5/daoju/q_1mbt_{}.png"}},
    {"meimao2", List::Brows2, Part::Brows, "icon_KELUGK5HuaZhuang_meimao2", "q_5/ui/q_2mm_{}.png", 6,
     &DataManager::getGK5MeiMaoKELUGAME2, &DataManager::setGK5MeiMaoKELUGAME2,
     Brush{&kBrows, "q_5/zr/q_2mm_{}.png", {-0.52f, 1.62f}, "tool4", "q_5/daoju/q_2mbt_{}.png"}},
    {"meimao3", List::Brows3, Part::Brows, "icon_KELUGK5HuaZhuang_meimao3", "q_5/ui/q_3mm_{}.png", 6,
     &DataManager::getGK5MeiMaoKELUGAME3, &DataManager::setGK5MeiMaoKELUGAME3,
     Brush{&kBrows, "q_5/zr/q_3mm_{}.png", {-0.51f, 1.56f}, "tool4", "q_5/daoju/q_3mbt_{}.png"}},
    {"kouhong", List::Lipstick, Part::Lipstick, "icon_KELUGK5HuaZhuang_kouhong", "q_5/ui/q_kh_{}.png", 12,
     &DataManager::getGK5KouHongKELUGAME, &DataManager::setGK5KouHongKELUGAME,
     Brush{&kLips, "q_5/zr/q_kh_{}.png", {-1.7f, 0.41f}, "tool5", "q_5/daoju/q_kht_{}.png"}},
    {"saihong", List::Blush, Part::Blush, "icon_KELUGK5HuaZhuang_saihong", "q_5/ui/q_sh_{}.png", 12,
     &DataManager::getGK5SaiHongKELUGAME, &DataManager::setGK5SaiHongKELUGAME,
     Brush{&kBlush, "q_5/zr/q_sh_{}.png", {-0.6f, 0.6f}, "tool5", "q_5/daoju/q_yy_{}.png"}},
    {"toufa", List::Hair, Part::Hair, "icon_KELUGK5HuaZhuang_toufa", "q_5/ui/q_tfui_{}.png", 10,
     &DataManager::getGK5TouFaKELUGAME, &DataManager::setGK5TouFaKELUGAME, std::nullopt,
     &SaveFaceView::addGK5TouFaKELUGAME},
    {"toushi", List::Headwear, Part::Headwear, "icon_KELUGK5HuaZhuang_toushi", "q_5/ui/q_ts_{}.png", 8,
     &DataManager::getGK5TouShiKELUGAME, &DataManager::setGK5TouShiKELUGAME, std::nullopt,
     &SaveFaceView::addGK5TouShiKELUGAME},
    {"erhuan", List::Earrings, Part::Earrings, "icon_KELUGK5HuaZhuang_erhuan", "q_5/ui/q_eh_{}.png", 8,
     &DataManager::getGK5ErHuanKELUGAME, &DataManager::setGK5ErHuanKELUGAME, std::nullopt,
     &SaveFaceView::addGK5ErHuanKELUGAME},
    {"xianglian", List::Necklace, Part::Necklace, "icon_KELUGK5HuaZhuang_xianglian", "q_5/ui/q_xl_{}.png", 8,
     &DataManager::getGK5XiangLianKELUGAME, &DataManager::setGK5XiangLianKELUGAME, std::nullopt,
     &SaveFaceView::addGK5XiangLianKELUGAME},
};

}  // namespace

// The table is static, so the span and pointers to its rows hold for the whole run.
std::span<const MakeUpTool> makeUpTools() { return kTools; }

// Null for a name without a row, which the tool case counts on for its OK button. The match is
// with the node's name in the scene file, so renaming a node there cuts its tool off.
const MakeUpTool* findMakeUpTool(std::string_view name) { return findRow(kTools, name, &MakeUpTool::name); }

// Lists look up their tool by this one, and `colourTip` uses the result unchecked, so the kinds it
// is given must keep their rows.
const MakeUpTool* findMakeUpTool(KELUGK5HuaZhuang_LIST kind) {
    return findRow(kTools, kind, &MakeUpTool::kind);
}

}  // namespace game
