/*
 * Plays a run of text lines in the middle of the dimmed window, one at a time. Each line is a
 * label that DuiHuaHelp types out, and the label's opacity is the signal between the two: it turns
 * to kOpaque when the typing is done. A touch then fades the line, and either the next one is
 * scheduled or the view closes and reports.
 */
#include "game/levels/common/du_bai_view.h"

#include "engine/actions/actions.h"
#include "game/app/screen_manager.h"
#include "game/core/game_helper.h"
#include "game/core/language_manager.h"
#include "game/core/sound_manager.h"
#include "game/levels/common/dui_hua_help.h"

namespace game {
namespace {

constexpr const char* kLine = "dubai_text";
constexpr float kFadeSeconds = 0.35f;
/// What sets the lines off from the screen behind: a pool of dusk and a flourish above and below.
constexpr const char* kSetting = "dubai_setting";
constexpr float kFlourishHeight = 110;
constexpr float kFlourishScale = 0.62f;

}  // namespace

void DuBaiView::onRun(std::string prefix, int first, int count) {
    addGrayLayer();
    addSetting();
    keyPrefix_ = std::move(prefix);
    currentLine_ = first;
    // The end is exclusive: a first of 3 and a count of 2 give the numbers 3 and 4, with endLine_
    // at 5.
    endLine_ = first + count;
    showLineAfter(0.5f);
}

void DuBaiView::addSetting() {
    auto& setting = add();
    setting.setName(kSetting);
    setting.setPosition(fromWorld(windowSize().centre()));
    setting.setScale(ScreenManager::getScreenSmallScale());
    setting.add<Sprite>("dubai/pool.png");
    for (const float y : {kFlourishHeight, -kFlourishHeight}) {
        auto& flourish = setting.add<Sprite>("ui/flourish.png");
        flourish.setY(y);
        flourish.setScale(kFlourishScale);
    }
    setting.setOpacity(0);
    setting.run(fadeIn(0.5f));
}

void DuBaiView::showLineAfter(float seconds) {
    after(seconds, [this] {
        clearEvent(false);
        showByName(keyPrefix_ + GameHelper::IntToString(currentLine_));
    });
}

void DuBaiView::showByName(std::string_view key) {
    const TextStyle style{.fontSize = 28,
                          .bold = true,
                          .align = Align::Start,
                          .outline = {0x3d, 0x1a, 0x45},
                          .outlineWidth = 3};
    const float scale = ScreenManager::getScreenSmallScale();
    auto& line = add<Label>(LanguageManager::getInstance().getInfo(key), style);
    line.setName(kLine);
    line.setPosition(fromWorld(windowSize().centre()));
    line.setScale(scale);
    // Dividing by the label's own scale keeps the area on screen at three quarters of the window's
    // width and half its height. With a width of 1000 and a scale of 0.8 the label is 937.5 wide
    // and is drawn 750 wide.
    line.setSize(windowSize() * (Vec2{0.75f, 0.5f} / scale));
    SoundManager::getInstance().playEffect("dhk_kai.mp3");
    // No skip button: a monologue cannot be skipped.
    DuiHuaHelp::getInstance().onRun(line, false);
}

bool DuBaiView::onTouchBegan(const Touch& /*touch*/) {
    Node* line = child(kLine);
    // Between two lines there is no label, and during typing it is at kBusyOpacity, so a touch at
    // either time changes nothing.
    if (!line || line->opacity() != kOpaque) return true;
    clearEvent(true);
    line->run(sequence(fadeOut(kFadeSeconds), removeSelf()));
    if (++currentLine_ < endLine_) {
        // The next label gets the same name, by which this method finds it, so it waits for as
        // long as the old one takes to fade.
        showLineAfter(kFadeSeconds);
    } else {
        finish();
    }
    return true;
}

void DuBaiView::finish() {
    SoundManager::getInstance().playEffect("dhk_guan.mp3");
    fadeGrayLayer();
    part(kSetting).run(fadeOut(0.5f));
    after(0.5f, [this] { reportAndLeave("game_dubai"); });
}

}  // namespace game
