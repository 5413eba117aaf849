/*
 * Drives the making of the jacket as a chain of events: a child view reports that its step is
 * over, and the callback removes, adds or animates the views for the next one. The order is style,
 * cloth, first piece, second piece, joining, needle and sewing. Pieces and lists are found again
 * by their names, so a name has to match between adding a view and using it later.
 */
#include "game/levels/gk3/kelugk3_zhi_zuo_view.h"

#include <fmt/core.h>

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/gk3/choice_lists.h"
#include "game/levels/gk3/kelugk3_bu_view.h"
#include "game/levels/gk3/kelugk3_zhen_view.h"

namespace game {
namespace {

constexpr const char* kStyleList = "select_yangshi_list";
constexpr const char* kClothList = "select_yanse_list";

std::string nameOfPiece(int index) { return fmt::format("bu_{}_view", index); }

/// A half steps back to one side, and then leaps to the middle of the table.
Action leapTogether(const Node& half, float side) {
    // With a side of -160 the half first goes 160 left of the centre, and the jump of +160 then
    // lands it on the centre. The scale drops to 0.8 of its value on the way out and is restored
    // in the leap.
    const Vec2 aside{kScreenDesign.centre().x + side, half.position().y};
    return sequence(together(moveTo(0.5f, aside, Ease::out(5)), scaleTo(0.5f, half.scale() * 0.8f)),
                    together(jumpBy(0.75f, {-side, 0}, 50), scaleTo(0.5f, half.scale())));
}

}  // namespace

void KELUGK3ZhiZuoView::onRun() {
    loadBackground("q_csb/3_zhizuo_bj.csb", -3);
    auto& styles = add<KELUGK3YangShiListView>();
    styles.setName(kStyleList);
    styles.addList();
}

void KELUGK3ZhiZuoView::callback(const std::string& event) {
    if (event == "select_yangshi_over") {
        EffectManager::addZhuanChang();
        after(0.5f, [this] { offerCloths(); });
    } else if (event == "select_yanse_over") {
        startPiece(1);
        after(0.5f, [this] { removeChild(kClothList); });
    } else if (event == "bu1_over") {
        startPiece(2);
    } else if (event == "bu2_over") {
        joinPieces();
        // The halves need 0.5 + 0.75 = 1.25 seconds to meet, so the needle pops up well after they
        // have landed.
        after(2.5f, [this] { offerNeedle(); });
    } else if (event == "zhen_over") {
        // The sewing goes on in the first piece, which was raised above the second when they were
        // joined.
        piece(1).callback("add_zhen");
    } else if (event == "bu_all_over") {
        tellParent("zhizuo_over");
    }
}

void KELUGK3ZhiZuoView::offerCloths() {
    removeChild(kStyleList);
    auto& cloths = add<KELUGK3YanSeListView>();
    cloths.setName(kClothList);
    cloths.addList();
}

void KELUGK3ZhiZuoView::startPiece(int index) {
    // Set before the child is added, so that pieceIndex() already gives the new number to whoever
    // asks while the piece is being set up.
    pieceIndex_ = index;
    add<KELUGK3BuView>().setName(nameOfPiece(index));
    piece(index).callback("add_ui_view");
}

BaseView& KELUGK3ZhiZuoView::piece(int index) { return part<BaseView>(nameOfPiece(index)); }

void KELUGK3ZhiZuoView::joinPieces() {
    constexpr float kLeap = 160;
    // The first piece has the dots for sewing, which must lie over both.
    piece(1).setZ(2);
    SoundManager::getInstance().playAddTool();
    SoundManager::getInstance().playEffect("Quiltmoor/zhezhi.mp3");
    after(0.5f, [] { SoundManager::getInstance().playAddTool(); });

    Node& left = GameHelper::getPart(piece(2), "tu");
    left.run(leapTogether(left, -kLeap));
    Node& right = GameHelper::getPart(piece(1), "tu");
    // Only this half carries the landing effects. Both halves take equally long, so the smoke and
    // the sound come once, when they meet.
    right.run(sequence(leapTogether(right, kLeap), withNode([](const Node& half) {
                           ParManager::addParticle("Quiltmoor/yanwu.plist", half);
                           SoundManager::getInstance().playEffect("xiaochenggong.mp3");
                       })));
}

void KELUGK3ZhiZuoView::offerNeedle() {
    const auto popup = make<KELUGK3ZhenView>();
    addSUINode(popup, ADD_UI_TYPE::Pop);
    popup->setZ(10);
}

}  // namespace game
