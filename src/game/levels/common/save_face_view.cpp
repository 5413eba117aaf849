/*
 * Dresses the figures of a scene from the choices in the game data, and carries a finished face or
 * hairstyle from one view to another as a picture. The dressing methods share a pattern: read the
 * chosen number, let wear() put the matching picture on a layer, and play particles if asked. Hair
 * is spread over several layers that exclude each other, so the methods that show hair hide the
 * rest first. Layers reached through child() may be absent from a layout, while those reached
 * through part() are expected.
 */
#include "game/levels/common/save_face_view.h"

#include <fmt/core.h>

#include "engine/render/render_texture.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"

namespace game {
namespace {

/// The picture of a style in one colour, with {} left for the style.
std::string inColour(std::string_view prefix, int colour) { return fmt::format("{}_{}.png", prefix, colour); }

void sparkle(const Node& part, bool effect) {
    if (effect) ParManager::addHuanZhuangParticle(part, false);
}

}  // namespace

void SaveFaceView::onSaveFaceKELUGAME(SAVEFACE_TYPE type) {
    if (type != SAVEFACE_TYPE::Face && type != SAVEFACE_TYPE::Hairstyle) return;
    Node* source = ui().child(type == SAVEFACE_TYPE::Face ? "ren/face" : "wancheng");
    // Leaving before the clear keeps the look saved earlier when this view has no such node.
    if (!source) return;
    data().onClearSaveFaceKELUGAME(type);
    const auto look = make<RenderTexture>(windowSize());
    look->capture({source});
    // These two say where in the picture the source is.
    const Vec2 centre = source->toWorld(source->size().centre());
    // The picture is as large as the window, so its anchor is put on the source's centre: a centre
    // at (300, 200) in a window of 1000 by 800 gives (0.3, 0.25). Whoever positions the look
    // thereby positions the source.
    look->sprite().setAnchor(centre * windowSize().scaleTo({1, 1}));
    // The size kept is the one on screen, not the window's, and addSaveFaceKELUGAME() scales by
    // it. A source 200 wide at a scale of 0.5 is kept as 100, and a target 200 wide then shows it
    // at a scale of 2.
    look->setSize(source->size() * Vec2{ScreenManager::getScreenNodeScaleX(*source),
                                        ScreenManager::getScreenNodeScaleY(*source)});
    auto looks = data().getSaveFaceKELUGAME();
    looks.at(static_cast<size_t>(type)) = look;
    data().setSaveFaceKELUGAME(looks);
}

void SaveFaceView::addSaveFaceKELUGAME(SAVEFACE_TYPE type) {
    const auto look = data().getSaveFaceKELUGAME().at(static_cast<size_t>(type));
    const bool isHair = type == SAVEFACE_TYPE::Hairstyle;
    const int hairstyle = data().getSelectTypeKELUGAME();
    // Without a saved look, or with no hairstyle chosen, the figure stays as it is.
    if (!look || (isHair && hairstyle == 0)) return;
    if (isHair) {
        hideHairLayers();
        ui().part("ren/toufa").setVisible(false);
        if (Node* backHair = ui().child("ren/toufahou")) backHair->setVisible(false);
    }
    Node& target = ui().part(isHair ? fmt::format("ren/wancheng{}", hairstyle) : "ren/face");
    // This has to follow hideHairLayers(), which hides the target along with the other finished
    // hairstyles.
    target.setVisible(true);
    // On a repeated call the look may already hang here and must be detached before it is added
    // again. For a face this also takes away the pupils' layer, "ren/face/tongkong", if there is
    // one.
    target.removeAllChildren();
    target.addChild(look);
    look->setPosition(target.size().centre());
    look->setScale(look->size().scaleTo(target.size()));
}

void SaveFaceView::castHeroine() {
    const int heroine = data().getSelectRenKELUGAME();
    wear("ren/st", "q_2/renwu/q_st_{}.png", heroine);
    wear("ren/face", "q_2/renwu/q_lian_{}.png", heroine);
    EffectManager::addZhaYan(wear("ren/biyan", "q_2/renwu/q_biyan_{}.png", heroine));
}

void SaveFaceView::castPartner() {
    // The partner has no number of his own; the heroine's picks his pictures too.
    const int heroine = data().getSelectRenKELUGAME();
    wear("nan/hzshenti", "q_3/q_ren/q_hzshenti_{}.png", heroine);
    wear("nan/tuigen", "q_3/q_ren/jh_{}.png", heroine);
    wear("nan/face", "q_3/q_ren/q_tou_{}.png", heroine);
    EffectManager::addZhaYan(wear("nan/biyan", "q_1/q_yp_{}.png", heroine));
}

void SaveFaceView::showHairClip() {
    const int clip = data().getGK4TouShiKELUGAME();
    auto& sprite = GameHelper::getPart<Sprite>(ui(), "toushi2");
    sprite.setVisible(clip != 0);
    // With 0 the sprite is hidden and keeps its old picture, so no picture for 0 is asked for.
    if (clip != 0) sprite.setPicture(fmt::format(kHairClipPicture, clip));
}

void SaveFaceView::hideHairLayers() {
    for (const int style : {1, 2, 3, 4}) ui().part(fmt::format("ren/wancheng{}", style)).setVisible(false);
    // There is no piece 4 here, and addGK5TouFaKELUGAME() accepts a style that has none.
    for (const int piece : {1, 2, 3, 5, 6}) ui().part(fmt::format("ren/toufahou{}", piece)).setVisible(false);
}

// Puts the picture of an item on a layer. Item 0 means nothing is chosen and takes `forNone`, the
// default look; where that is left out, the number 0 goes into the name like any other, so a
// picture ending in "_0.png" is needed. The pattern is known only at run time, hence fmt::runtime.
Sprite& SaveFaceView::wear(std::string_view path, std::string_view picture, int item,
                           std::string_view forNone) {
    auto& part = ui().part<Sprite>(path);
    part.setPicture(fmt::format(fmt::runtime(item == 0 && !forNone.empty() ? forNone : picture), item));
    return part;
}

void SaveFaceView::addGK2ShangYiKELUGAME(bool effect) {
    const int style = data().getGK2ShangYiKELUGAME();
    const int colour = data().getGK2YanSeShangKELUGAME();
    // Set for both cases, so that the extra layer of an earlier style disappears when the new one
    // has none.
    ui().part("ren/teshu_shangyi").setVisible(hasSpecialLayer(style));
    if (hasSpecialLayer(style))
        wear("ren/teshu_shangyi", inColour("q_2/add_new/renwu/q_shangyi_{}", colour), style);
    // The name is filled in two steps: for style 2 in colour 3, inColour() gives
    // "q_shangyi_{}_3.png", and wear() makes it "q_shangyi_2_3.png".
    sparkle(wear("ren/shangyi", inColour("q_2/renwu/q_shangyi/q_shangyi_{}", colour), style,
                 "q_2/renwu/q_shangyi/q_shangyimr.png"),
            effect);
}

void SaveFaceView::addGK2XiaYiKELUGAME(bool effect) {
    const int style = data().getGK2XiaYiKELUGAME();
    // This layer follows the style but not the colour, and has no default picture: style 0 shows
    // "q_sha_0.png".
    wear("ren/sha", "q_2/renwu/q_sha_{}.png", style);
    sparkle(wear("ren/xiayi", inColour("q_2/renwu/q_xiayi/q_xiayi_{}", data().getGK2YanSeXiaKELUGAME()),
                 style, "q_2/renwu/q_xiayi/q_xiayimr.png"),
            effect);
}

void SaveFaceView::addGK2XiuZiKELUGAME(bool effect) {
    sparkle(wear("ren/xiuzi", "q_2/renwu/q_xiuzi_{}.png", data().getGK2XiuZiKELUGAME()), effect);
}

void SaveFaceView::addGK2HuaWenKELUGAME(bool effect) {
    sparkle(wear("ren/huawen", "q_2/renwu/q_huawen_{}.png", data().getGK2HuaWenKELUGAME()), effect);
}

void SaveFaceView::addGK2ZhuangShiKELUGAME(bool effect) {
    sparkle(wear("ren/zhuangshi", "q_2/renwu/q_zhuangshi_{}.png", data().getGK2ZhuangShiKELUGAME()), effect);
}

void SaveFaceView::addGK2XiongHuaKELUGAME(bool effect) {
    sparkle(wear("ren/xionghua", "q_2/renwu/q_xionghua_{}.png", data().getGK2XiongHuaKELUGAME()), effect);
}

void SaveFaceView::addGK2XieKELUGAME(bool effect) {
    const Node& shoes =
        wear("ren/xie", "q_2/renwu/q_xiezi_{}.png", data().getGK2XieKELUGAME(), "q_2/renwu/q_xiezimr.png");
    if (effect) ParManager::addYanJingPar(shoes);
}

void SaveFaceView::addGK3YiFuKELUGAME(bool effect) {
    const int colour = data().getGK3YanSeKELUGAME();
    // A jacket counts as chosen only with a colour. Style 3 without one shows the default picture;
    // in colour 2 it shows "q_3sy_2.png" in front and "q_3syxia_2.png" behind.
    const int style = colour == 0 ? 0 : data().getGK3YangShiKELUGAME();
    const bool chosen = style != 0;
    Node& jacket = wear("nan/yifu", inColour("q_3/q_ren/q_{}sy", colour), style, "q_3/q_ren/q_sy_mr.png");
    jacket.setVisible(true);
    Node* back = ui().child("nan/yifuhou");
    if (back) back->setVisible(chosen);
    if (chosen) {
        if (back) wear("nan/yifuhou", inColour("q_3/q_ren/q_{}syxia", colour), style);
        // Under a chosen jacket the plain body gives way to "nan/hzshenti", the body that
        // castPartner() picks.
        if (Node* plainBody = ui().child("nan/st")) plainBody->setVisible(false);
        ui().part("nan/hzshenti").setVisible(true);
    }
    // In a layout with a back layer the default jacket comes without particles; in one without it
    // they play for any jacket.
    if (effect && (chosen || !back)) ParManager::addHuanZhuangParticle2(jacket, true);
}

void SaveFaceView::addGK3HuaWenKELUGAME(bool effect) {
    sparkle(wear("nan/huawen", "q_3/q_ren/q_hauwen_{}.png", data().getGK3HuaWenKELUGAME()), effect);
}

void SaveFaceView::addGK3LiangPianKELUGAME(bool effect) {
    sparkle(wear("nan/liangp", "q_3/q_ren/q_lp_{}.png", data().getGK3LiangPianKELUGAME()), effect);
}

void SaveFaceView::addGK3XiongHuaKELUGAME(bool effect) {
    sparkle(wear("nan/xionghua", "q_3/q_ren/q_xh_{}.png", data().getGK3XiongHuaKELUGAME()), effect);
}

void SaveFaceView::addGK3KuZiKELUGAME(bool effect) {
    sparkle(wear("nan/kuzi", "q_3/q_ren/q_ku_{}.png", data().getGK3KuZiKELUGAME(), "q_3/q_ren/q_ku_mr.png"),
            effect);
}

void SaveFaceView::addGK3XieKELUGAME(bool effect) {
    sparkle(wear("nan/xie", "q_3/q_ren/q_xie_{}.png", data().getGK3XieKELUGAME(), "q_3/q_ren/q_xiemr.png"),
            effect);
}

void SaveFaceView::addGK5TongKongKELUGAME(bool effect) {
    const Node& pupils = wear("ren/face/tongkong", "q_5/zr/q_tk_{}.png", data().getGK5TongKongKELUGAME());
    if (effect) ParManager::addYanJingPar(pupils);
}

void SaveFaceView::addGK5TouFaKELUGAME(bool effect) {
    const int style = data().getGK5TouFaKELUGAME();
    // Clears the pieces of the previous style and also a saved hairstyle shown by
    // addSaveFaceKELUGAME(). That method hides "ren/toufa" and "ren/toufahou" in turn, which is
    // why both are made visible again below.
    hideHairLayers();
    Node& hair = wear("ren/toufa", "q_5/zr/q_tf_{}.png", style, "q_5/zr/q_tfmr.png");
    hair.setVisible(true);
    // A layout may have a separate back piece for a style, one shared back layer, or neither, so
    // both are looked up and may be null.
    if (Node* piece = ui().child(fmt::format("ren/toufahou{}", style))) piece->setVisible(true);
    if (ui().child("ren/toufahou"))
        wear("ren/toufahou", "q_5/zr/q_tfh_{}.png", style, "q_5/zr/q_tf_0.png").setVisible(true);
    if (effect) ParManager::addXiangLianPar(hair, 1.5f);
}

void SaveFaceView::addGK5TouShiKELUGAME(bool effect) {
    sparkle(wear("ren/toushi", "q_5/zr/q_ts_{}.png", data().getGK5TouShiKELUGAME()), effect);
}

void SaveFaceView::addGK5XiangLianKELUGAME(bool effect) {
    const Node& necklace = wear("ren/xianglian", "q_5/zr/q_xl_{}.png", data().getGK5XiangLianKELUGAME());
    if (effect) ParManager::addXiangLianPar(necklace, 1);
}

void SaveFaceView::addGK5ErHuanKELUGAME(bool effect) {
    const Node& earrings = wear("ren/erhuan", "q_5/zr/q_eh_{}.png", data().getGK5ErHuanKELUGAME());
    if (effect) ParManager::addErHuanPar(earrings);
}

}  // namespace game
