// The first phase of level 3: the tape is pulled along each dotted line, and a pen notes the measure.

#include <fmt/core.h>

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/text/label.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/core/language_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/gk3/kelugk3_view.h"

namespace game {
namespace {

/// From this line on the tape hangs down.
constexpr int kFirstUprightLine = 5;
/// The tape lies beside its line, so that both can be seen.
constexpr float kBesideLine = 20;

constexpr const char* kTapeSound = "Quiltmoor/juanchi.mp3";
constexpr const char* kPenSound = "shua.mp3";

// The text is made transparent before it is shown, so it does not flash up ahead of the delay.
// Null is accepted because ofLine() may find nothing.
void fadeInAfter(Node* text, float seconds) {
    if (text) text->run(sequence(fadeOut(0), show(), delay(seconds), fadeIn(0.75f)));
}

}  // namespace

// The dotted line and its two texts in the notebook share one tag, so lineIndex_ alone selects the
// whole set. Any delayed step that calls this needs the index to be unchanged until then.
Node* KELUGK3View::ofLine(std::string_view name) const {
    return GameHelper::getChildFromNodeByNameAndTag(this, name, lineIndex_);
}

void KELUGK3View::hideMeasuringSet() {
    for (Node* line : ui().part("liangshenti/xuxian").children()) line->setVisible(false);
    tape().setVisible(false);
    Node& arrow = handle().part("jiantou");
    arrow.setVisible(false);
    // Kept because the arrow's swing may be stopped halfway. invitePull() starts each swing from
    // this place, so the offsets do not add up from line to line.
    arrowHome_ = arrow.position();

    notebook().setVisible(false);
    for (Node* entry : notebook().children()) {
        // The label's tag picks its text: tag 3 gets the entry "7_3".
        if (auto* label = dynamic_cast<Label*>(entry); label && label->name() == "area_text")
            label->setText(LanguageManager::getInstance().getInfo(fmt::format("7_{}", label->tag())));
        if (entry->name() != "bi") entry->setVisible(false);
    }
}

void KELUGK3View::bringTape() {
    const float width = ScreenManager::getScreenDesignWidth();
    tape().setVisible(true);
    // The tape starts one screen width to the right and slides back by the same width, which
    // brings it to the place it had in the layout.
    tape().setX(tape().position().x + width);
    tape().run(moveBy(0.5f, {-width, 0}));
    SoundManager::getInstance().playAddTool();
}

void KELUGK3View::layTapeAtNextLine() {
    ++lineIndex_;
    Node* line = ofLine("dotted_line");
    if (!line || lineIndex_ > std::ssize(lineTargets)) return startMaking();

    EffectManager::playShanShuo(*line);
    SoundManager::getInstance().playClickToolDouDou();
    const bool upright = lineIndex_ >= kFirstUprightLine;
    const Vec2 place = GameHelper::getNodeVecFromAnotherNode(tape(), *line, true) +
                       (upright ? Vec2{kBesideLine, 0} : Vec2{0, kBesideLine});
    // The pull is offered only once the tape has come to rest.
    tape().run(sequence(together(moveTo(0.5f, place), rotateTo(0.5f, upright ? 90 : 0)),
                        call([this] { invitePull(); })));
}

void KELUGK3View::invitePull() {
    tapeHandleActive_ = true;
    Node& arrow = handle().part("jiantou");
    arrow.setPosition(arrowHome_);
    arrow.run(
        sequence(fadeOut(0), show(), fadeIn(0.3f), forever(moveBy(0.5f, {-10, 0}), moveBy(0.5f, {10, 0}))));
}

void KELUGK3View::pullTape(Vec2 finger) {
    SoundManager::getInstance().playTimeEffect(kTapeSound, 0.3f);
    const float target = lineTargets[lineIndex_ - 1];
    // The finger is taken into the tape's own space, where x runs along the tape even when it
    // hangs at 90 degrees. At x = 300 on a tape 500 wide this gives 60; the first line then
    // unrolls to its target of 50 and is finished, as 60 is past it. The lower bound of 1 avoids a
    // division by zero.
    const float percent = tape().fromWorld(finger).x * 100 / std::max(tape().size().width, 1.0f);
    unrollTape(std::min(percent, target));
    if (percent <= target) return;

    setClickNode(nullptr);
    // The line surely exists here, because layTapeAtNextLine() offers no pull without one.
    Node& line = *ofLine("dotted_line");
    line.stopAllActions();
    line.setOpacity(kOpaque);
    callback("celiang_next");
}

void KELUGK3View::unrollTape(float percent) {
    tape().setPercent(percent);
    // The bar has kept it within its ends.
    handle().setX(tape().percent() * tape().size().width / 100);
}

// Runs on a fixed schedule: writing starts at 0.5 seconds, the pen is heard from 1 to 2, then the
// line fades and the tape rewinds. The event at 3.5 comes as the notebook has left, after 0.5 in,
// 2.5 at rest and 0.5 out. A change to one of these times has to be carried through to the others.
void KELUGK3View::recordMeasure() {
    tapeHandleActive_ = false;
    Node& arrow = handle().part("jiantou");
    arrow.stopAllActions();
    arrow.run(sequence(fadeOut(0.5f), hide()));

    showNotebook();
    after(0.5f, [this] { writeMeasure(); });
    after(1, [] { SoundManager::getInstance().playLoopEffect(kPenSound); });
    after(2, [this] {
        SoundManager::getInstance().stopLoopEffect(kPenSound);
        if (Node* line = ofLine("dotted_line")) line->run(fadeOut(0.5f));
        rewindTape();
    });
    after(3.5f, [this] { callback("add_celiang_xian"); });
}

void KELUGK3View::showNotebook() {
    const Vec2 home = notebook().position();
    const Vec2 aside = home - Vec2{ScreenManager::getScreenDesignWidth(), 0};
    SoundManager::getInstance().playAddTool();
    notebook().setVisible(true);
    notebook().setOpacity(0);
    notebook().setPosition(aside);
    // The notebook goes back to its home unseen, because the next call reads home from its
    // position.
    notebook().run(sequence(together(fadeIn(0.5f), moveTo(0.5f, home)), delay(2.5f), moveTo(0.5f, aside),
                            hide(), moveTo(0, home)));
}

void KELUGK3View::writeMeasure() {
    Node* area = ofLine("area_text");
    if (!area) return;
    Node& writing = notebook().addChild(ReaderManager::getActionNodeFromStudio(
        "q_csb/3_bi_anim.csb", ALIGNTYPE::None, SCALETYPE::None, false));
    writing.setPosition(GameHelper::getNodeVecFromAnotherNode(writing, *area, true));
    writing.run(sequence(delay(2.5f), removeSelf()));
    // The pen beside the page makes way for the one that writes.
    notebook().part("bi").run(sequence(fadeOut(0.5f), delay(1.5f), fadeIn(0.5f)));

    if (LanguageManager::getInstance().getCurrentLanguage() != LANGUAGE_TYPE::Chinese) area->setScale(0.75f);
    fadeInAfter(area, 0.5f);
    fadeInAfter(ofLine("length_text"), 1.25f);
}

void KELUGK3View::rewindTape() {
    constexpr int kTicks = 10;
    SoundManager::getInstance().playEffect(kTapeSound);
    // The step is worked out once, when the action is built: from 50 percent it is 5 for all ten
    // ticks. The closing call sets exactly 0, whatever rounding the subtractions leave.
    const Action tick =
        call([this, step = tape().percent() / kTicks] { unrollTape(tape().percent() - step); });
    tape().run(sequence(repeat(kTicks, sequence(delay(0.05f), tick)), call([this] { unrollTape(0); })));
}

}  // namespace game
