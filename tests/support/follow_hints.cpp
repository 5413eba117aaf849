/*
 * Plays the game one step per call by reading the node tree and answering with taps and drags.
 * While the curtain is down nothing is touched; otherwise pop-ups come first, then a line in a
 * box, then a guide, then the step of the current scene. Each of these answers true when it took
 * the turn, so the order within the || chains decides which cue wins. Only references to the
 * player and the random generator are held, so nothing is remembered from one turn to the next.
 */
#include "support/follow_hints.h"

#include <fmt/core.h>

#include "game/app/layers.h"
#include "game/framework/auto_move_list_view.h"
#include "game/framework/move_tool_view.h"
#include "game/levels/gk3/kelugk3_zhan_shi_view.h"
#include "game/levels/gk4/gk4_ui_view.h"
#include "game/services/entry_points.h"
#include "game/services/reward_video_manager.h"
#include "support/play_level3.h"
#include "support/play_level5.h"

namespace {

/// A node that can be seen in the window, or null.
Node* shown(const std::string& path) { return isShown(path).isMet() ? findNode(path) : nullptr; }

/// Each function answers whether the screen asked for what it does.
class HintFollower {
public:
    HintFollower(Player& player, std::mt19937& random) : player_(player), random_(random) {}

    bool act() { return closeLine() || traceGuide() || playLevel(); }

private:
    bool oneIn(unsigned count) { return random_() % count == 0; }
    template <class Range>
    auto& anyOf(Range& range) {
        // The range must not be empty, or the remainder would divide by zero. The result refers
        // into the range, which has to outlive it.
        return range[random_() % std::size(range)];
    }

    // Null means that the cue is not there, so the result of a search can be passed straight in
    // and chained with ||.
    bool tap(const Node* node) {
        if (node) player_.tap(*node);
        return node != nullptr;
    }

    bool carry(const Node* item, const Node* target, Vec2 tip = DropView::kItemTip) {
        if (!item || !target) return false;
        // Read before the drag starts, so that nothing the pick-up moves can shift the goal.
        const Vec2 goal = centreOf(*target);
        player_.drag(*item).tipTo(goal, tip).release();
        return true;
    }

    bool playLevel() {
        switch (ScreenManager::getInstance().currentScene()) {
            case CURRENTSCENE::None: return tap(shown("agree"));
            case CURRENTSCENE::Heroine: return chooseHeroine();
            case CURRENTSCENE::Gown: return makeGown();
            case CURRENTSCENE::Tailoring: return tailor();
            case CURRENTSCENE::Hair: return styleHair();
            case CURRENTSCENE::MakeUp: return makeUp();
            default: return false;
        }
    }

    bool closeLine() {
        const Node* boxes = findNode("dhk_root");
        if (!boxes) return false;
        for (const Node* box : boxes->children()) {
            for (const Node* line : box->childrenNamed("text")) {
                // A line that is still fading is left alone, and the turn passes on to the other
                // cues.
                if (canBeSeen(line) && line->opacity() == Node::kOpaque) return tap(line);
            }
        }
        return false;
    }

    bool traceGuide() {
        const auto* guide = dynamic_cast<BaseView*>(findNode("jiantou_line"));
        if (!guide || !guide->touchListening()->enabled) return false;
        std::vector<Vec2> dots;
        // Dots are tagged from 1 without gaps: with tags 1, 2 and 4 the trace would end at 2.
        while (const Node* dot = guide->getUINode()->part("bg").childByTag(static_cast<int>(dots.size()) + 1))
            dots.push_back(dot->worldPosition());
        if (dots.empty()) return false;
        Player::Drag finger = player_.drag(dots.front());
        for (const Vec2 dot : dots) finger.to(dot);
        finger.release();
        return true;
    }

    /// Any item of the band that is well in view and not locked, or null.
    const Node* freeItem(const AutoMoveListView& band) {
        std::vector<const Node*> items;
        for (const Node* item : band.getUINode()->part("quyu").children()) {
            if (isWellInBand(*item) && !RewardVideoManager::getInstance().getNodeIsLock(*item, false))
                items.push_back(item);
        }
        return items.empty() ? nullptr : anyOf(items);
    }

    bool confirm(const AutoMoveListView& band) {
        const Node* ok = band.getUINode()->child("btn_ok");
        // A button that is not fully opaque does not count, so the caller goes on to pick an item
        // instead.
        return canBeSeen(ok) && ok->opacity() == Node::kOpaque && tap(ok);
    }

    bool pickFromBand() {
        const AutoMoveListView* band = bandOnScreen();
        // OK comes before another item; the other way round, the choice would be changed for as
        // long as a free item is in view.
        return band && (confirm(*band) || tap(freeItem(*band)));
    }

    bool chooseHeroine() {
        if (!shown("text_choose")) return false;
        // Half of the turns try to move on first; if that button is not shown, they choose as the
        // other half do.
        return (oneIn(2) && tap(shown("right"))) || tap(shown("ren"));
    }

    bool makeGown() {
        if (const AutoMoveListView* band = bandOnScreen(); band && band->getIsDroped())
            return confirm(*band) || carry(freeItem(*band), findNode("mote/xiayi"));
        // While a band is on screen its answer is final, even false, so none of the steps below is
        // tried behind it.
        if (bandOnScreen()) return pickFromBand();
        if (findNode("zhizuo_node")) return carry(shown("jiandao"), findNode("start_node"));
        if (shown("move_head")) return carry(shown("mote"), shown("ren"));
        if (const Node* hand = shown("click_head")) {
            // Taps the place that the hand marks, not the hand as a node.
            player_.tap(hand->worldPosition());
            return true;
        }
        return tap(shown("btn_ok")) || tap(shown("btn_yanse"));
    }

    bool tailor() {
        if (shown("move_head")) return carry(shown("mote/yifu"), shown("nan/yifu"));
        return pickFromBand() || pullTape() || threadNeedle() || iron() || followDots(tailoring::kChalk) ||
               followDots(tailoring::kScissors) || followDots(tailoring::kNeedle);
    }

    bool pullTape() {
        if (!shown("niao/jiantou") || !shown("niao")) return false;
        const Vec2 end = tailoring::alongTape(player_, 100);
        player_.drag(player_.node("niao")).to(end).release();
        return true;
    }

    bool threadNeedle() {
        constexpr float kLevelWithEye = 235;
        const Node* hand = findNode("youshou");
        if (!hand) return false;
        // The hand is level between 223 and 247, both excluded. Outside that range the turn still
        // counts as taken, so followHint waits only 0.1 and soon looks again.
        if (std::abs(hand->position().y - kLevelWithEye) < 12) player_.tap(windowSize().centre());
        return true;
    }

    bool followDots(const tailoring::Tool& tool) {
        const Node* handle = shown(tool.name);
        if (!handle) return false;
        // The needle stays with piece 1 even when the second piece is there.
        const int piece = findNode("bu_2_view") && handle->name() != tailoring::kNeedle.name ? 2 : 1;
        std::vector<Vec2> dots;
        // All places are gathered before the drag begins. The first missing tag ends the search,
        // while a hidden dot is only skipped.
        for (int tag = 1; const Node* dot = tailoring::dotOf(player_, piece, tool.dots, tag); ++tag) {
            if (dot->isVisible()) dots.push_back(dot->worldPosition());
        }
        Player::Drag finger = player_.drag(*handle);
        for (const Vec2 dot : dots) finger.tipTo(dot, tool.tip);
        finger.release();
        return true;
    }

    /// Moves a tool to and fro over a box.
    void rub(Player::Drag finger, Rect box, Vec2 tip, int passes) {
        // Even passes go to the first point and odd ones to the second, so 8 passes visit each
        // four times and a single pass reaches only the first.
        for (int pass = 0; pass < passes; ++pass)
            finger.tipTo(box.origin + box.size.at(pass % 2 == 0 ? Vec2{0.3f, 0.8f} : Vec2{0.6f, 0.4f}), tip);
        finger.release();
    }

    bool iron() {
        const Node* tool = shown("yundou");
        if (!tool) return false;
        const Rect jacket = player_.node("zhezhou").worldBox();
        rub(player_.drag(*tool), jacket, KELUGK3ZhanShiView::kIronTip, 8);
        return true;
    }

    bool styleHair() {
        using Tool = KELUGK4UIView::Tool;
        // Draws one of type1 to type4. If that one is not shown, the turn goes on to the tools
        // below.
        if (const Node* card = shown(fmt::format("root/type{}", random_() % 4 + 1)))
            return tap(oneIn(3) ? card->parent()->parent()->child("btn_ok") : card);
        const auto jumping = [](const std::string& name) {
            const Node* tool = shown("tool/" + name);
            // A tool counts as asked for only while it has actions running; one at rest is
            // ignored.
            return tool && tool->hasActions() ? tool : nullptr;
        };
        const Node* hair = findNode("wancheng");
        // One turn in four skips the band, or a band that always has something to pick would keep
        // the tools from being reached. The check of hair also guards the use of its parent in the
        // last step.
        return hair && (tap(shown("fanzhuan")) || (!oneIn(4) && pickFromBand()) ||
                        carry(jumping("shuzi"), findNode("shuzi_tishi"), KELUGK4UIView::tipOf(Tool::Comb)) ||
                        carry(jumping("fajiao"), hair, KELUGK4UIView::tipOf(Tool::Gel)) ||
                        carry(jumping("ranfa"), hair, KELUGK4UIView::tipOf(Tool::Dye)) ||
                        carry(jumping("toushi"), hair->parent()->child("toushi")));
    }

    /// Nothing has to be done here, so it tries a few tools before it is content.
    bool makeUp() {
        const Node* drawer = shown("drawer");
        if (!drawer || !drawer->parent()->parent()->touchListening()->enabled) return false;
        // Ends the scene with a chance of 1 in 12 per turn, so on average 11 tools are tried
        // first.
        if (oneIn(12)) return tap(drawer->parent()->child("btn_ok"));
        // Kept in a local, since the chosen tool is a reference into it.
        const auto tools = makeUpTools();
        const MakeUpTool& tool = anyOf(tools);
        tap(&turnToTool(player_, tool.name));
        player_.wait(0.6);
        // The answer is ignored: with nothing to pick, the tool is still used.
        pickFromBand();
        if (!tool.brush) return true;
        const Rect layer = player_.node(tool.brush->layer->path).worldBox();
        rub(pickUpBrush(player_, tool.name), layer, tool.brush->point, 1);
        return true;
    }

    Player& player_;
    std::mt19937& random_;
};

}  // namespace

bool closePopUp(Player& player) {
    if (findNode("video_loading")) {
        // Nothing is tapped here: the native entry point is called directly, with null for the JNI
        // environment and class, so it must not rely on either.
        Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoClose(nullptr, nullptr);
        return true;
    }
    // One button at most is tapped per call, the first in this order that is shown.
    for (const char* button : {"close", "btn_close", "quxiao", "cancel", "hud_set_off"}) {
        if (const Node* node = shown(button)) {
            player.tap(*node);
            // Long enough for it to go: a second tap would reach what is behind it.
            player.wait(1.5);
            return true;
        }
    }
    return false;
}

void followHint(Player& player, std::mt19937& random) {
    const bool curtainIsDown = EffectLayer::getInstance().child("curtain");
    const bool acted = !curtainIsDown && (closePopUp(player) || HintFollower(player, random).act());
    // After a step the next look comes soon; with nothing to do, the game gets longer to move on.
    player.wait(acted ? 0.1 : 0.4);
}
