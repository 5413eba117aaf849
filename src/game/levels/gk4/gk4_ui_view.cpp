/*
 * Leads the player through hairdressing with a tool bar that slides up when a tool is ready and
 * down when it is picked up. Waves begin with the comb; other hair is turned away from the viewer
 * first and turned back when the swipes are done. Both ways meet in finishHair(), after which come
 * the gel and the dye. activeTool_ is the tool on offer and heldTool_ the one in the hand; they
 * may differ during a drag. dropUsed_ tells whether the end of the touch should bring the bar back
 * or leave that to the tool's own follow-up.
 */
#include "game/levels/gk4/gk4_ui_view.h"

#include <fmt/core.h>

#include <utility>

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/gk4/gk4_list_view.h"
#include "game/levels/gk4/gk4_view.h"
#include "game/levels/gk4/hairstyle.h"
#include "game/paint/draw_manager.h"

namespace game {
namespace {

using Tool = KELUGK4UIView::Tool;

/// How a tool looks when it is carried, and where it then acts.
struct ToolLook {
    const char* picture;
    float scale;
    // Handed to tipPoint() with the touch, so that hits are tested at the tool's working end and
    // not under the finger.
    Vec2 tip;
};
/// In the order of the tools' numbers.
constexpr ToolLook kToolLooks[] = {
    {.picture = "q_4/ui/q_sz_1.png", .scale = 1.2f, .tip = {-0.55f, 0.15f}},
    {.picture = "q_4/ui/q_fj.png", .scale = 1.2f, .tip = {-0.75f, 0.57f}},
    {.picture = "q_4/ui/q_rfj.png", .scale = 1.0f, .tip = {-0.7f, 0.37f}},
    {.picture = "", .scale = 1.2f, .tip = DropView::kItemTip},
};

constexpr float kBarUp = -20;
constexpr float kBarDown = -300;
constexpr float kSlideSeconds = 0.3f;
/// Marks the wait after which the bar comes back by itself.
constexpr int kComingUpTag = 1;

constexpr float kToolDiameter = 100;
constexpr float kTargetDiameter = 120;
constexpr int kCombStrokes = 4;
constexpr int kDyeRadius = 40;
constexpr Vec2 kSprayOrigin{0.0355f, 0.6705f};
constexpr const char* kSpraySound = "Quiltmoor/penwu.mp3";

// The tools count from 1 and the table from 0. Tool::None has no entry, so only a real tool may be
// passed.
const ToolLook& lookOf(Tool tool) { return kToolLooks[static_cast<int>(tool) - 1]; }

// The node is returned because clearing it away is left to the caller: comb() removes it after the
// stroke, and gel() empties the hair of its children.
Node& playOnce(std::string_view file, Node& parent, Vec2 place) {
    Node& animation = parent.addChild(
        ReaderManager::getActionNodeFromStudio(file, ALIGNTYPE::None, SCALETYPE::None, false));
    animation.setPosition(place);
    return animation;
}

}  // namespace

Vec2 KELUGK4UIView::tipOf(Tool tool) { return lookOf(tool).tip; }

KELUGK4View& KELUGK4UIView::salon() const { return dynamic_cast<KELUGK4View&>(*parent()); }

// Searches the salon's layout, not the bar's. Unlike salon().piece(), whose result is tested for
// null in nextArrow(), this gives a reference, so use it for pieces that the layout must have.
Node& KELUGK4UIView::piece(std::string_view name) const {
    return GameHelper::getPart(*salon().getUINode(), name);
}

void KELUGK4UIView::callback(const std::string& event) {
    if (event == "add_tool") {
        loadBar();
    } else if (event == "add_jiantou") {
        nextArrow();
    }
}

// ---- The bar

void KELUGK4UIView::loadBar() {
    const bool needsComb = salon().hairType() == Hairstyle::kWaves;
    loadUI(needsComb ? "q_csb/4_ui.csb" : "q_csb/4_ui2.csb", ALIGNTYPE::Bottom, SCALETYPE::FitWidth);
    bar().setY(kBarDown);
    // The homes are noted by tag before any tool has moved, as restTools() relies on them to undo
    // a jump that was cut short.
    for (const Node* tool : tools().children()) homePositions_[tool->tag()] = tool->position();
    if (needsComb) {
        readyTool(Tool::Comb);
    } else {
        offerFlip();
    }
}

void KELUGK4UIView::ShowUI() {
    clearEvent(true);
    // Cancels a return that is still waiting, or the bar would be raised a second time.
    stopActions(kComingUpTag);
    bar().stopAllActions();
    bar().run(sequence(moveTo(kSlideSeconds, {bar().position().x, kBarUp}), call([this] {
                           clearEvent(false);
                           // The tools are put home first, so that the jump of the active one
                           // starts from its proper place. The lookup may give null, for instance
                           // when no tool is active.
                           restTools();
                           if (Node* tool = tools().childByTag(static_cast<int>(activeTool_)))
                               EffectManager::playJump(*tool);
                       })));
}

void KELUGK4UIView::HideUI() {
    // pickUp() ends with this call, so each drag starts out as unused.
    dropUsed_ = false;
    stopActions(kComingUpTag);
    bar().stopAllActions();
    bar().run(moveTo(kSlideSeconds, {bar().position().x, kBarDown}));
    restTools();
}

void KELUGK4UIView::restTools() {
    for (Node* tool : tools().children()) {
        tool->stopAllActions();
        tool->setPosition(homePositions_[tool->tag()]);
    }
}

// With a tool still in the hand the bar stays down for now. Clearing dropUsed_ is what makes
// onTouchEnded() raise it later, so it must be done even when ShowUI() is not called.
void KELUGK4UIView::readyTool(Tool tool) {
    activeTool_ = tool;
    dropUsed_ = false;
    if (touchReleased()) ShowUI();
}

// ---- Turning the chair, and the swipes

void KELUGK4UIView::offerFlip() {
    Node& button = piece("fanzhuan");
    button.setOpacity(kOpaque);
    EffectManager::playPulse(button, 0.5f);
    ParManager::addChuXianParticle(button);
}

void KELUGK4UIView::flip() {
    SoundManager::getInstance().playEffect("Quiltmoor/fanzhuan.mp3");
    Node& button = piece("fanzhuan");
    button.stopAllActions();
    button.setOpacity(kBusyOpacity);
    button.run(fadeOut(0.3f));
    // The exchange gives 0 the first time and leaves 1 behind, so the first press turns the chair
    // away and a later one turns it back.
    if (std::exchange(flipCount_, 1) == 0) {
        turnAway();
    } else {
        turnBack();
    }
}

void KELUGK4UIView::turnAway() {
    for (const char* front : {"moren_hou", "zhengmian", "yinying", "moren_qian"})
        fadePiece(salon().piece(front));
    showPiece(&piece(salon().hairType() == Hairstyle::kBun ? "beimian" : "cemian"));
    showPiece(salon().piece("di"));
    showPiece(&piece("shuqian"));
    for (Node* lock : piece("shuqian").children()) showPiece(lock);
    EffectManager::addZhaYan(piece("biyan"));
    after(0.5f, [this] { nextArrow(); });
}

void KELUGK4UIView::turnBack() {
    for (const char* turned : {"beimian", "cemian", "di"}) fadePiece(salon().piece(turned));
    showPiece(&piece("zhengmian"));
    finishHair();
}

// Goes through "node1", "node2" and so on, and the first missing name ends the swipes. The layout
// must therefore number its nodes without a gap. Waves are finished at once, while other hair
// still has to be turned back, which leads to finishHair() as well.
void KELUGK4UIView::nextArrow() {
    if (const Node* place = salon().piece(fmt::format("node{}", ++arrowIndex_))) {
        GameHelper::createJianTouWithTag(place->tag(), salon(), *place);
    } else if (salon().hairType() == Hairstyle::kWaves) {
        finishHair();
    } else {
        ParManager::addWanChengXiaoParticle(salon().finishedHair(), true);
        after(1, [this] { offerFlip(); });
    }
}

void KELUGK4UIView::finishHair() {
    showPiece(&salon().finishedHair());
    for (const char* pieces : {"shuqian", "shuhou"}) fadePiece(&piece(pieces));
    after(0.5f, [this] { ParManager::addWanChengParticle(salon().finishedHair(), true); });
    after(1.5f, [this] {
        // The type has to be stored before the gel is used, since the list of dyes that follows
        // takes its pictures from this value.
        data().setSelectTypeKELUGAME(salon().hairType());
        readyTool(Tool::Gel);
    });
}

// ---- Carrying a tool

bool KELUGK4UIView::onTouchBegan(const Touch& touch) {
    if (getIsClickButton(&piece("fanzhuan"), touch.location)) {
        flip();
        return true;
    }
    // A bar that is down may still reach into the banner's strip, but its tools are put away.
    if (bar().position().y <= kBarDown) return false;
    for (Node* tool : tools().children()) {
        // A touch counts within the tool's own bounds or within a circle around it, which makes
        // narrow tools easier to grab.
        if (!getIsClickNode(tool, touch.location) &&
            !getIsClickNodeCircle(tool, touch.location, kToolDiameter))
            continue;
        // The tag is the tool's number. A tool whose turn it is not only shakes, and so do all of
        // them while none is active, as after the last comb stroke.
        if (activeTool_ != Tool::None && static_cast<Tool>(tool->tag()) == activeTool_) {
            pickUp(*tool, touch);
        } else {
            EffectManager::shakeNode(*tool);
        }
        return true;
    }
    return false;
}

void KELUGK4UIView::pickUp(Node& tool, const Touch& touch) {
    // A copy is kept because the last comb stroke clears activeTool_ in mid-drag, while the end of
    // the touch still has to know what to clean up.
    heldTool_ = activeTool_;
    setDropNode(&tool);
    // Must come before the switch, as the spray's particles are attached to the carried copy that
    // this creates.
    onDropBegin(touch, {.picture = lookOf(heldTool_).picture, .scaleFactor = lookOf(heldTool_).scale});
    switch (heldTool_) {
        case Tool::None: break;
        case Tool::Comb: ParManager::addGuideTiShi(piece("shuzi_tishi")); break;
        case Tool::Gel: ParManager::addEffTiShi(salon().finishedHair()); break;
        case Tool::Dye:
            DrawManager::getInstance().onDrawBegan(touch.location);
            SoundManager::getInstance().playLoopEffect(kSpraySound);
            ParManager::addNodeParticle("Quiltmoor/penshui.plist", *getDropingView(), kSprayOrigin);
            break;
        case Tool::Accessory: EffectManager::playShanShuo(salon().accessory()); break;
    }
    HideUI();
}

void KELUGK4UIView::onTouchMoved(const Touch& touch) {
    if (touchReleased()) return;
    // A copy that is hidden follows too, so that the comb comes back under the finger.
    onDropMove(touch);
    if (!isCarrying()) return;
    const Vec2 tip = tipPoint(touch, tipOf(heldTool_));
    switch (heldTool_) {
        case Tool::None: break;
        case Tool::Comb:
            if (getIsClickNodeCircle(&piece("shuzi_tishi"), tip, kTargetDiameter)) comb();
            break;
        case Tool::Gel:
            if (getIsClickNode(&salon().finishedHair(), tip)) gel();
            break;
        case Tool::Dye: dye(tip); break;
        case Tool::Accessory:
            if (getIsClickNodeCircle(&salon().accessory(), tip, kTargetDiameter)) placeAccessory();
            break;
    }
}

void KELUGK4UIView::onTouchEnded(const Touch& touch) {
    // Clearing the held tool in the same step makes a further end of touch return at once.
    const Tool tool = std::exchange(heldTool_, Tool::None);
    if (tool == Tool::None) return;
    // A tool that has done its work leaves the bar down here, and its follow-up raises it through
    // readyTool(). The dye never sets dropUsed_, so it comes back after every drag and can be used
    // again.
    if (!dropUsed_) run(sequence(delay(0.3f), call([this] { ShowUI(); })), kComingUpTag);
    if (tool == Tool::Dye) {
        SoundManager::getInstance().stopLoopEffect(kSpraySound);
        DrawManager::getInstance().onDrawEnd();
    }
    onDropEnd(touch);
}

// Only hides the copy. The drag itself lasts until the finger lifts and onTouchEnded() closes it.
void KELUGK4UIView::useUpDrop() {
    getDropingView()->setVisible(false);
    dropUsed_ = true;
}

// ---- What the tools do

void KELUGK4UIView::comb() {
    ParManager::removeGuideTiShi();
    useUpDrop();
    // Strokes 1 to 3 leave the comb active; the fourth takes it away at once, so it cannot be
    // picked up while the last animation runs.
    if (++combCount_ == kCombStrokes) activeTool_ = Tool::None;
    // Both nodes are held through Ref because the callback uses them 2.5 seconds later.
    const Ref<> combed = piece(fmt::format("guocheng{}", combCount_));
    const Ref<> stroke =
        playOnce(fmt::format("q_csb/4_shuzi_anim{}.csb", combCount_), *combed->parent(), combed->position());
    after(0.5f, [] { SoundManager::getInstance().playEffect("Quiltmoor/shutoufa.mp3"); });
    after(2.5f, [this, combed, stroke] {
        stroke->removeFromParent();
        finishCombStroke(*combed);
    });
}

void KELUGK4UIView::finishCombStroke(Node& combed) {
    combed.setVisible(true);
    ParManager::addWanChengXiaoParticle(combed, true);
    // combCount_ still belongs to this stroke, as readyTool() has not yet offered the comb again.
    // After the fourth stroke the loose locks appear and the arrows take over, and the return
    // keeps the comb from being readied once more.
    if (combCount_ == kCombStrokes) {
        piece("shuguocheng").setVisible(false);
        piece("yinying").setVisible(false);
        for (Node* lock : piece("shuqian").children()) lock->setVisible(true);
        return nextArrow();
    }
    readyTool(Tool::Comb);
    // A finger that has stayed down gets the comb back for the next stroke.
    if (heldTool_ == Tool::Comb && getDropingView()) {
        getDropingView()->setVisible(true);
        ParManager::addGuideTiShi(piece("shuzi_tishi"));
    }
}

void KELUGK4UIView::gel() {
    Node& hair = salon().finishedHair();
    ParManager::removeEffTiShi(hair);
    useUpDrop();
    playOnce("q_csb/4_fajiao_anim.csb", hair, hair.size().centre());
    after(0.5f, [] { SoundManager::getInstance().playLoopEffect(kSpraySound); });
    // The sound stops half a second before the callback that clears the animation and offers the
    // dyes.
    after(2, [] { SoundManager::getInstance().stopLoopEffect(kSpraySound); });
    after(2.5f, [this] {
        salon().finishedHair().removeAllChildren();
        ParManager::addWanChengParticle(salon().finishedHair(), true);
        salon().itemList().addList(KELUGK4_LIST::Colours);
        readyTool(Tool::Dye);
    });
}

void KELUGK4UIView::dye(Vec2 nozzle) {
    Sprite& hair = salon().finishedHair();
    if (getIsClickNode(&hair, nozzle)) SoundManager::getInstance().playTimeEffect("shua.mp3", 0.3f);
    const int style = salon().hairType();
    // The chosen colour is read afresh at each move, so a dye picked from the list applies from
    // the next stroke on. The call is made even when the nozzle is beside the hair; only the sound
    // depends on a hit.
    DrawManager::getInstance().drawImage(&hair, nozzle, Hairstyle::picture(style, Hairstyle::kNatural),
                                         Hairstyle::picture(style, data().getGK4YanSeKELUGAME()),
                                         DRAWTYPE::Cover, kDyeRadius, true);
}

void KELUGK4UIView::placeAccessory() {
    useUpDrop();
    // The flashing begun in pickUp() may stop at any opacity, so full opacity is set after it.
    salon().accessory().stopAllActions();
    salon().accessory().setOpacity(kOpaque);
    salon().itemList().addList(KELUGK4_LIST::Accessories);
}

}  // namespace game
