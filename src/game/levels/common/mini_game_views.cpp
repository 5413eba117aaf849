/*
 * Holds the screens around a timed game: the start board, the countdown, the clock, the result
 * panel and the progress bars. They are driven by action sequences whose last step reports to the
 * parent or removes the view, so the durations have to agree with each other. Flags such as
 * touchable_, stopped_ and leaving_ keep a view from reacting before it is ready or a second time.
 */
#include "game/levels/common/mini_game_views.h"

#include <fmt/core.h>

#include "engine/actions/actions.h"
#include "engine/widgets/loading_bar.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

constexpr const char* kResultLayout = "q_csb/game_result.csb";
constexpr const char* kCountdownLayout = "q_csb/game_countdown.csb";

// Only the pointer is captured, so the name must outlive the action; string literals do.
Action sound(const char* name) {
    return call([name] { SoundManager::getInstance().playEffect(name); });
}

/// One window's height upwards, in design units.
Vec2 outOfSight() { return {0, ScreenManager::getScreenDesignSize().height}; }

/// Lifts a node out of sight, and answers the action that drops it back.
Action dropIn(Node& node, Ease ease) {
    // The lift and the sound happen at the call, not when the action runs. The action then moves
    // the node by the same distance down, back to where the layout had it.
    node.setPosition(node.position() + outOfSight());
    SoundManager::getInstance().playAddTool();
    return moveBy(0.5f, -outOfSight(), ease);
}

}  // namespace

void GameStartView::onRun() {
    Node& board = loadUI("q_csb/game_start.csb", ALIGNTYPE::Centre, SCALETYPE::Fit).part("start");
    board.setRotation(-30);
    // The board falls tilted by -30 degrees and the turn by 30 sets it upright. It can be tapped
    // only after that.
    board.run(sequence(dropIn(board, Ease::Linear), rotateBy(0.3f, 30, Ease::BackOut),
                       call([this] { touchable_ = true; }), forever(EffectManager::throb(0.5f))));
}

bool GameStartView::onTouchBegan(const Touch& touch) {
    Node& board = ui().part("start");
    if (!touchable_ || !getIsClickNode(&board, touch.location)) return false;
    touchable_ = false;
    EffectManager::playToFlatToInit(board, {1, 1});
    board.part("daban").run(sequence(delay(0.3f), sound("Quiltmoor/daban.mp3"), rotateTo(0.3f, 18.63f)));
    // The 0.6 seconds cover the clap above, a delay of 0.3 and a turn of 0.3, so the board leaves
    // with its clapper shut. The parent hears of it after 1.1 seconds.
    board.run(sequence(delay(0.6f), EffectManager::whoosh(), moveBy(0.5f, outOfSight()),
                       call([this] { reportAndLeave("game_start"); })));
    return false;
}

void GameActionView::onRun() {
    constexpr float kFadeIn = 0.35f;
    constexpr const char* kTick = "Quiltmoor/daojishi.mp3";
    Node& shade = loadUI(kCountdownLayout, ALIGNTYPE::Centre, SCALETYPE::Fit).part("yinying");
    Node& banner = shade.part("action");
    SoundManager::getInstance().playEffect("tanchukuang.mp3");
    SoundManager::getInstance().playEffect("Quiltmoor/action.mp3");
    for (Node* child : shade.children()) child->setVisible(child == &banner);
    shade.setOpacity(0);
    // The three seconds between the fades are the time of the three digits: the last is gone at
    // 3.35 seconds, just as the shade begins to fade. The event follows at 3.8. A change to the
    // digits' timing needs one here too.
    shade.run(sequence(fadeIn(kFadeIn), delay(3), fadeOut(0.45f),
                       call([this] { reportAndLeave("game_action_over"); })));
    banner.setOpacity(0);
    banner.run(sequence(fadeIn(kFadeIn), sound(kTick), repeat(3, EffectManager::throb(0.5f))));

    float wait = kFadeIn;
    for (const char* name : {"3", "2", "1"}) {
        Node& digit = banner.part(name);
        digit.setOpacity(0);
        // A digit lasts one second, half growing and half shrinking, and the next starts as it
        // ends: they begin at 0.35, 1.35 and 2.35. The factors 1.2 and 1 / 1.2 cancel out, so the
        // digit ends at its first size.
        digit.run(sequence(delay(wait), together(scaleBy(0.5f, 1.2f), fadeIn(0.5f)), sound(kTick),
                           together(scaleBy(0.5f, 1 / 1.2f), fadeOut(0.5f))));
        wait += 1;
    }
}

void GameTimeView::onRun() {
    setName("game_time");
    loadUI("q_csb/game_time.csb", ALIGNTYPE::None, SCALETYPE::Fit);
}

void GameTimeView::setTotalTime(float seconds) {
    EffectManager::playBySmallToBig(clock());
    ParManager::addChuXianParticle(clock());
    // The hand starts after half a second, so the timeout comes at `seconds` plus 0.5 from this
    // call.
    clock().part("zhen").run(sequence(delay(0.5f), rotateBy(seconds, 360), call([this] {
                                          tellParent("game_time_timeout");
                                          stop_time();
                                      })));
}

void GameTimeView::stop_time() {
    // The parent may call this while it handles the timeout, and the action calls it again
    // afterwards; the second call must do nothing.
    if (stopped_) return;
    stopped_ = true;
    // Stopping the hand also drops the step that reports the timeout, so a clock taken away early
    // stays silent.
    clock().part("zhen").stopAllActions();
    EffectManager::removeToBigUI(clock());
    run(sequence(delay(0.5f), removeSelf()));
}

bool GameTimeView::onTouchBegan(const Touch& touch) {
    if (stopped_ || !pickClickNode(touch, {"biao"})) return false;
    clock().setScale(1.1f);
    // The clock goes to the finger at once instead of waiting for the first move.
    onTouchMoved(touch);
    return true;
}

void GameTimeView::onTouchMoved(const Touch& touch) {
    clock().setPosition(clock().worldToParent(touch.location));
}

void GameTimeView::onTouchEnded(const Touch& /*touch*/) { clock().setScale(1); }

void GameResultView::onRun() {
    addGrayLayer();
    SoundManager::getInstance().playEffect(won_ ? "Quiltmoor/renrenhappy.mp3" : "Quiltmoor/default.mp3");
    Node& panel = loadUI(kResultLayout, ALIGNTYPE::Centre, SCALETYPE::Fit).part("root");
    // The panel holds both outcomes, and the one that does not apply is hidden.
    panel.part(won_ ? "default" : "success").setVisible(false);
    panel.run(sequence(dropIn(panel, Ease::BackOut), call([this] { touchable_ = true; })));
    Node& close = panel.part("close");
    close.setScale(0);
    close.run(sequence(delay(0.5f), forever(scaleTo(0.75f, 1.1f), scaleTo(0.75f, 1))));
}

bool GameResultView::onTouchBegan(const Touch& touch) {
    Node& close = ui().part("root/close");
    if (!touchable_ || !getIsClickNodeCircle(&close, touch.location, 100)) return true;
    touchable_ = false;
    EffectManager::playToFlatToInit(close, {1, 1});
    SoundManager::getInstance().playClickTool();
    ui().part("root").run(sequence(rotateBy(0.35f, won_ ? 25 : -25), moveBy(0.5f, outOfSight())));
    // The wait matches the panel's way out, 0.35 and 0.5 seconds. A win is told at the tap below,
    // so here the view only goes; a loss is reported now.
    after(0.85f, [this] { won_ ? removeFromParent() : reportAndLeave("game_default"); });
    if (won_) tellParent("game_win");
    return true;
}

void GameLoadingBarView::load(std::string_view file, ALIGNTYPE align) {
    setName("game_loading");
    loadUI(file, align, SCALETYPE::Fit);
    showPercent(0);
}

void GameLoadingBarView::setTotalCount(int total) {
    totalCount_ = total;
    showPercent(percent());
}

float GameLoadingBarView::percent() const {
    // Before setTotalCount() the total is 0, and the bar stands at 0 instead of dividing by it. A
    // count of 3 out of 12 gives 25.
    return totalCount_ == 0 ? 0 : static_cast<float>(count_) * 100 / static_cast<float>(totalCount_);
}

void GameLoadingBarView::showPercent(float percent) {
    auto& bar = ui().part<LoadingBar>("jdt/loading");
    bar.setPercent(percent);
    moveMarker(bar.percent());
}

void GameLoadingBarView::moveMarker(float percent) {
    // The marker climbs with the fill: at 25 percent of a bar 400 high it stands at 100.
    ui().part("jdt/zhuangshi").setY(ui().part("jdt").size().height * percent / 100);
}

void GameLoadingBarView::addCount(int delta) {
    if (leaving_) return;
    count_ += delta;
    const bool up = countMode_ == CountMode::Up;
    // Counting up ends at the total or beyond it: with a total of 5, going from 4 to 6 shows 100
    // and reports "loading_full". Counting down ends at 0. When counting up, the total must be set
    // first, since against a total of 0 the first addCount() with a positive delta already counts
    // as full.
    if (up ? count_ < totalCount_ : count_ != 0) return showPercent(percent());
    showPercent(up ? 100 : 0);
    tellParent(up ? "loading_full" : "loading_null");
    removeLoadingBar();
}

void GameLoadingBarView::showMarker(int tag) {
    ui().part<Sprite>("jdt/zhuangshi").setPicture(fmt::format("mini_game/marker_{}.png", tag));
}

void GameLoadingBarView::setZhuangShiTextureWithTag(int tag) {
    moveMarker(0);
    if (tag == 0) ui().part("jdt/zhuangshi").setVisible(false);
    if (tag == 1 || tag == 2) showMarker(tag);
    // The second marker is the wider one.
    if (tag == 2) ui().part("jdt").setX(825);
}

void GameLoadingBarView::removeLoadingBar() {
    // From here on addCount() is ignored, so the end is not reported twice while the bar slides
    // out. The new name keeps a search for "game_loading" from finding a bar that is leaving.
    leaving_ = true;
    setName("remove_loading");
    SoundManager::getInstance().playAddTool();
    ui().part("jdt").run(together(moveBy(0.3f, wayOut()), fadeOut(0.3f)));
    run(sequence(delay(0.3f), removeSelf()));
}

void GameLoadingBarTCView::onRun() {
    load("q_csb/game_jdt_tc.csb", ALIGNTYPE::Top);
    ui().setY(ui().position().y - safeTopInset());
}

// Unlike in the base class, 0 does not hide the marker, and the marker is not moved.
void GameLoadingBarTCView::setZhuangShiTextureWithTag(int tag) {
    if (tag >= 1 && tag <= 3) showMarker(tag);
}

}  // namespace game
