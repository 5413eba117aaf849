/*
 * Runs one piece of cloth through unrolling, chalking, cutting and, when its parent asks for it,
 * sewing. Events start the stages, and timers chain the steps within them. All three tools share
 * the same touch code, which reads what differs from the `Tool` row that `tool_` points to. Each
 * stroke moves that tool's counter along the numbered dots, and the counter alone tells which dot
 * comes next and when the round is complete. A finished round clears `tool_`, so touches are
 * refused until `bringTool` sets the next one.
 */
#include "game/levels/gk3/kelugk3_bu_view.h"

#include <fmt/core.h>

#include "engine/actions/actions.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/framework/hua_dong.h"
#include "game/levels/gk3/jacket_choice.h"
#include "game/levels/gk3/kelugk3_zhi_zuo_view.h"
#include "game/levels/gk3/tool_look.h"

namespace game {
namespace {

constexpr const char* kOpenScissors = "q_3/q_daoju/sy/q_jk.png";
constexpr const char* kShutScissors = "q_3/q_daoju/sy/q_jg.png";
/// The line from the last dot to the tool.
constexpr const char* kLine = "line";
constexpr float kReachDiameter = 100;
/// Between two marks or dots that pop in.
constexpr float kPopInterval = 0.2f;

Action vanishToTheLeft(float seconds) {
    return together(EffectManager::whoosh(), fadeOut(seconds),
                    moveBy(seconds, {-ScreenManager::getScreenDesignWidth(), 0}));
}

/// Grows a node from nothing when its tag's turn has come. Answers how long it waits.
float popInTurn(Node& node) {
    // Tags count from 1, so tag 1 starts at once and tag 4 waits 0.6 s.
    const float wait = (static_cast<float>(node.tag()) - 1) * kPopInterval;
    node.setVisible(true);
    // Keeps the node out of sight during its wait, although it is already set visible.
    node.setScale(0);
    node.run(sequence(delay(wait), scaleTo(0.25f, 1)));
    return wait;
}

// The pulse runs for ever and may be stopped at any size, so the scale is put back by hand.
void calm(Node& dot) {
    dot.stopAllActions();
    dot.setScale(1);
}

}  // namespace

// One row for each tool. The rows are static and shared by every piece, so they hold pointers to
// members: the counters themselves belong to the single view.
struct KELUGK3BuView::Tool {
    const char* node;
    /// The dots that it has to reach, and those that it leaves behind.
    const char* targets;
    const char* holders;
    Vec2 tip;
    /// What it looks like in the hand, if not as on the table.
    const char* picture = "";
    // Anchor of the carried picture; when left empty, the anchor is not touched.
    std::optional<Vec2> grip;
    /// Added to its dots' z-order.
    int lift = 0;
    int KELUGK3BuView::*count;
    // Called for each dot reached, before the counter goes up. `seam` is null where no seam
    // carries the current count as its tag.
    void (KELUGK3BuView::*act)(const Node& at, Node* seam);
    // Called when the finger lifts and no dot is left, not at the moment the last dot is reached.
    void (KELUGK3BuView::*finish)();
};

const KELUGK3BuView::Tool KELUGK3BuView::kChalk{.node = "fenbi",
                                                .targets = "dian1",
                                                .holders = "dian2",
                                                .tip = kChalkTip,
                                                .count = &KELUGK3BuView::chalkCount_,
                                                .act = &KELUGK3BuView::chalk,
                                                .finish = &KELUGK3BuView::finishChalking};
const KELUGK3BuView::Tool KELUGK3BuView::kScissors{.node = "jiandao",
                                                   .targets = "dian2",
                                                   .holders = "dian1",
                                                   .tip = kScissorsTip,
                                                   .picture = kOpenScissors,
                                                   .count = &KELUGK3BuView::scissorsCount_,
                                                   .act = &KELUGK3BuView::cut,
                                                   .finish = &KELUGK3BuView::finishCutting};
const KELUGK3BuView::Tool KELUGK3BuView::kNeedle{.node = "zhen",
                                                 .targets = "dian1",
                                                 .holders = "dian2",
                                                 .tip = kNeedleTip,
                                                 .grip = Vec2{0.3f, 0.5f},
                                                 .lift = 30,
                                                 .count = &KELUGK3BuView::needleCount_,
                                                 .act = &KELUGK3BuView::stitch,
                                                 .finish = &KELUGK3BuView::finishSewing};

void KELUGK3BuView::callback(const std::string& event) {
    if (event == "add_ui_view") build();
    if (event == "game_huadong_over") unroll();
    if (event == "add_zhen") bringNeedle();
}

// The cast to a reference throws if the parent is of another type, so the view has to hang below a
// `KELUGK3ZhiZuoView` before it is built.
int KELUGK3BuView::pieceIndex() const { return dynamic_cast<KELUGK3ZhiZuoView&>(*parent()).pieceIndex(); }

Node& KELUGK3BuView::find(std::string_view name) { return GameHelper::getPart(*this, name); }

LoadingBar& KELUGK3BuView::cloth() { return GameHelper::getPart<LoadingBar>(*this, "bu_loading"); }

Node* KELUGK3BuView::dot(std::string_view set, int tag) const {
    return GameHelper::getChildFromNodeByNameAndTag(this, set, tag);
}

// Needs a tool in play. It returns a reference, so that ++ and -- change that tool's own counter.
int& KELUGK3BuView::reachedCount() { return this->*tool_->count; }

// With 3 dots reached, this looks for tag 4. The number of corners is stored nowhere: the round is
// over when no dot has the next tag.
Node* KELUGK3BuView::target() { return dot(tool_->targets, reachedCount() + 1); }

// ---- Laying out the cloth

void KELUGK3BuView::build() {
    const int style = data().getGK3YangShiKELUGAME();
    // Style 2 and piece 1 load "q_csb/3_zhizuo_yifu2_1.csb".
    loadUI(fmt::format("q_csb/3_zhizuo_yifu{}_{}.csb", style, pieceIndex()), ALIGNTYPE::Centre,
           SCALETYPE::Fit);
    for (const char* name : {"di", "tu", "fenbi", "jiandao", "zhen", "jiandao_xia2_2", "jiandao_shang_1"})
        find(name).setVisible(false);
    // The members are hidden one by one and their groups stay visible, because marks, dots and
    // seams appear singly later on.
    for (const char* group : {"x", "d", "s"}) {
        for (Node* member : find(group).children()) member->setVisible(false);
    }
    // A pattern may leave out {style} or {colour}; the formatter ignores a named argument that is
    // not used.
    for (const auto& [name, picture] : {std::pair{"bu_loading", "q_3/q_daoju/jian/q_xuanbul{colour}.png"},
                                        {"juan", "q_3/q_daoju/sy/q_2bl_{colour}.png"},
                                        {"di", "q_3/q_daoju/jian/q_{style}cjq_{colour}.png"},
                                        {"tu", "q_3/q_daoju/jian/q_{style}cjqh_{colour}.png"}})
        GameHelper::getPart<Sprite>(*this, name).setPicture(jacketPicture(picture));
    cloth().setPercent(0);

    Node& roll = find("juan");
    roll.setX(roll.parent()->size().width / 2);
    roll.setOpacity(0);
    // Takes 0.5 + 0.25 + 0.75 = 1.5 s, which is when the swipe arrow is created below.
    roll.run(sequence(fadeIn(0.5f), delay(0.25f), moveTo(0.75f, {0, roll.position().y})));
    ParManager::addParticle("huanzhuang/huanxiuzi.plist", roll);
    after(1.5f, [this] { GameHelper::createJianTouWithTag(HuaDong::Line, *this, cloth()).setRotation(90); });
}

void KELUGK3BuView::unroll() {
    constexpr int kTicks = 20;
    SoundManager::getInstance().playEffect("Quiltmoor/zhezhi.mp3");
    // Each of the 20 ticks adds 5 percent and sets the roll on the edge of the cloth: after 10
    // ticks it lies at half the width. At 0.05 s a tick the cloth is open after 1 s, and the roll
    // is gone at 1.5 s, when the pattern starts to show.
    const Action tick = withNode([this](Node& roll) {
        cloth().setPercent(cloth().percent() + 100.0f / kTicks);
        roll.setX(cloth().size().width * cloth().percent() / 100);
    });
    find("juan").run(sequence(repeat(kTicks, sequence(delay(0.05f), tick)), vanishToTheLeft(0.5f)));
    after(1.5f, [this] { showPattern(); });
    after(2.5f, [this] { popInDots(); });
}

void KELUGK3BuView::showPattern() {
    ParManager::addWanChengParticle(cloth(), true);
    find("di").run(EffectManager::appear(1));
    find("tu").run(EffectManager::appear(1));
}

void KELUGK3BuView::popInDots() {
    const auto marks = find("s").children();
    for (Node* mark : marks)
        mark->after(popInTurn(*mark), [] { SoundManager::getInstance().playClickToolDouDou(); });
    // Only the chalk's own targets pop in. The dots of the other set stay hidden until the chalk
    // reaches their corner.
    for (Node* corner : find("d").children()) {
        if (corner->name() == kChalk.targets) popInTurn(*corner);
    }
    after(static_cast<float>(marks.size()) * kPopInterval, [this] { bringTool(kChalk); });
}

// Makes the dots visible again that `finishCutting` has faded out. The needle sets off after 0.5 s
// and travels for 0.5 s, so `needleMode_` turns true just as it lands.
void KELUGK3BuView::bringNeedle() {
    fadeDotsTo(kOpaque);
    after(0.5f, [this] { bringTool(kNeedle); });
    after(1, [this] { needleMode_ = true; });
}

void KELUGK3BuView::bringTool(const Tool& tool) {
    constexpr float kRise = 300;
    Node& node = find(tool.node);
    // Lowered first and then raised by the same distance, so the tool ends where the layout has
    // put it.
    node.setY(node.position().y - kRise);
    node.run(
        sequence(together(EffectManager::whoosh(), EffectManager::appear(0.5f), moveBy(0.5f, {0, kRise})),
                 withNode(EffectManager::playShake)));
    tool_ = &tool;
}

void KELUGK3BuView::fadeDotsTo(int opacity) {
    find("d").run(fadeTo(0.5f, opacity));
    find("s").run(fadeTo(0.5f, opacity));
}

// ---- A stroke

bool KELUGK3BuView::onTouchBegan(const Touch& touch) {
    // `tool_` is set while a tool is still flying in, so the needle needs its own flag to be
    // refused until then.
    if (!tool_ || (tool_ == &kNeedle && !needleMode_)) return false;
    if (!getIsClickNode(&find(tool_->node), touch.location)) return false;
    reachedInStroke_ = false;
    setDropNode(&find(tool_->node));
    onDropBegin(touch, toolInHand(tool_->picture));
    if (tool_->grip) getDropingView()->setAnchor(*tool_->grip);
    pulseTarget();
    return true;
}

void KELUGK3BuView::onTouchMoved(const Touch& touch) {
    if (!isCarrying()) return;
    // Null once the round is complete; the tool can still be carried about until the finger lifts.
    if (Node* next = target()) {
        const Vec2 tip = tipPoint(touch, tool_->tip);
        pointLineAt(tip);
        if (getIsClickNodeCircle(next, tip, kReachDiameter)) reach(*next);
    }
    onDropMove(touch);
}

void KELUGK3BuView::onTouchEnded(const Touch& touch) {
    if (!isCarrying()) return;
    if (Node* waiting = target()) {
        takeBack(*waiting);
    } else {
        // Its copy flies back and shows it again, so it is shrunk out of sight.
        getDropNode()->setScale(0);
        (this->*tool_->finish)();
        // Has to come after the finish call, which goes through `tool_`. The finish methods bring
        // the next tool by timer, so clearing the pointer here does not undo that.
        tool_ = nullptr;
    }
    onDropEnd(touch);
}

void KELUGK3BuView::pulseTarget() {
    Node* next = target();
    if (!next) return;
    // Later dots lie above earlier ones, and the needle's lift of 30 puts its dots higher still.
    next->setZ(next->tag() + tool_->lift);
    next->run(forever(scaleTo(0.5f, 1.1f), scaleTo(0.5f, 1 / 1.1f)));
}

void KELUGK3BuView::pointLineAt(Vec2 tip) {
    // The last dot reached has the count as its tag. Before the first one the count is 0, and
    // without a dot of that tag no line is drawn.
    const Node* last = dot(tool_->holders, reachedCount());
    Node* line = last ? last->child(kLine) : nullptr;
    // An empty picture has no width to divide by below.
    if (!line || line->size().empty()) return;
    const Vec2 span = last->fromWorld(tip) - last->size().centre();
    // `atan2` counts anticlockwise in radians, the node clockwise in degrees: a tip straight above
    // the dot gives 90 degrees and so a rotation of -90.
    line->setRotation(-std::atan2(span.y, span.x) / radians(1));
    // Stretches the picture to the distance: 200 units with a picture 50 wide give a scale of 4.
    line->setScale({span.length() / line->size().width, 1});
}

// Everything up to the increment works with the old count. When dot 3 is reached the count is
// still 2, so seam 2 is handled and the line from dot 2 fades. Counting earlier would pick the
// wrong seam and line.
void KELUGK3BuView::reach(Node& reached) {
    (this->*tool_->act)(reached, find("x").childByTag(reachedCount()));
    const Node* last = dot(tool_->holders, reachedCount());
    if (Node* line = last ? last->child(kLine) : nullptr) line->run(sequence(fadeOut(0.3f), removeSelf()));
    // The pulse has to end before the dot is hidden, because `takeBack` may show the same dot
    // again.
    calm(reached);
    reached.setVisible(false);

    reachedInStroke_ = true;
    if (Node* holder = dot(tool_->holders, ++reachedCount())) {
        holder->setVisible(true);
        holder->setZ(reached.z() + tool_->lift);
        holder->removeChild(kLine);
        auto& line = holder->addChild(make<Sprite>("q_ui/baixian.png"), -1);
        line.setName(kLine);
        // Anchored at its left end on the centre of the dot, so that it turns around the dot and
        // grows away from it. Its zero width hides it until the next move.
        line.setAnchor({0, 0.5f});
        line.setPosition(holder->size().centre());
        line.setScale({0, 1});
    }
    pulseTarget();
}

// Lifting the finger early costs the last dot of the stroke. With 3 reached, holder 3 is hidden,
// the count falls to 2 and target 3 shows again, so the next stroke starts there and gets a fresh
// line.
void KELUGK3BuView::takeBack(Node& waiting) {
    calm(waiting);
    // Without this, every touch that reaches nothing would undo one more dot.
    if (!reachedInStroke_) return;
    if (Node* holder = dot(tool_->holders, reachedCount()--)) {
        holder->setVisible(false);
        holder->removeChild(kLine);
    }
    target()->setVisible(true);
}

// ---- The three tools

void KELUGK3BuView::chalk(const Node& at, Node* seam) {
    ParManager::addParticle("Quiltmoor/fenbi.plist", at);
    SoundManager::getInstance().playEffect("Quiltmoor/lianxian.mp3");
    // A dot that was taken back is chalked twice; its seam is already drawn then and should not
    // fade in again.
    if (seam && !seam->isVisible()) seam->run(EffectManager::appear(0.5f));
}

void KELUGK3BuView::cut(const Node& at, Node* seam) {
    ParticleSystem& snippets = ParManager::addParticle("Quiltmoor/jianbuliao.plist", at);
    snippets.setDuration(0.25f);
    snippets.setRemovesItself(true);
    SoundManager::getInstance().playEffect("Quiltmoor/jiandao.mp3");
    SoundManager::getInstance().playEffect("jiandao.mp3");
    // The copy in the hand, not the scissors on the table; it shuts for 0.1 s at each dot.
    Sprite& blades = *getDropingView();
    blades.setPicture(kShutScissors);
    blades.after(0.1f, [&blades] { blades.setPicture(kOpenScissors); });
    if (seam) seam->run(fadeOut(0.5f));
}

void KELUGK3BuView::stitch(const Node& /*at*/, Node* seam) {
    SoundManager::getInstance().playEffect("Quiltmoor/zhen.mp3");
    if (seam) seam->run(EffectManager::appear(0.5f));
}

void KELUGK3BuView::finishChalking() {
    cloth().setVisible(false);
    after(0.5f, [this] { bringTool(kScissors); });
}

void KELUGK3BuView::finishCutting() {
    fadeDotsTo(0);
    // The first half clears the table for the second, which stays.
    const bool first = pieceIndex() == 1;
    if (first)
        find("tu").run(sequence(delay(1), EffectManager::whoosh(),
                                moveBy(0.75f, {ScreenManager::getScreenDesignWidth(), 0})));
    // On the first piece the pattern waits 1 s and slides off for 0.75 s, and the offcut follows
    // at 1.75 s, so the parent hears at 2.5 s. On the second the offcut leaves at 1 s and the
    // parent hears at 1.75 s.
    const float offcutLeaves = first ? 1.75f : 1;
    find("di").run(sequence(delay(offcutLeaves), vanishToTheLeft(0.75f)));
    after(offcutLeaves + 0.75f, [this, first] { tellParent(first ? "bu1_over" : "bu2_over"); });
}

void KELUGK3BuView::finishSewing() {
    // Refuses the needle again until `bringNeedle` has run once more.
    needleMode_ = false;
    fadeDotsTo(0);
    ParManager::addWanChengParticle(find("tu"), true);
    after(1, [this] { tellParent("bu_all_over"); });
}

}  // namespace game
