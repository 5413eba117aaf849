/*
 * Builds the more-games button in two sizes from one shared addAction, which puts a changing icon
 * and a circling particle on the frame. The large one also carries the promoted apps and slides in
 * from the left; the small one inherits the touch handling but replaces onRun, so it has neither.
 * Both draw their next icon from the same counter.
 */
#include "game/meta/more_games_view.h"

#include <fmt/core.h>

#include "engine/actions/actions.h"
#include "game/core/par_manager.h"
#include "game/services/add_more_view.h"
#include "game/services/app_view.h"

namespace game {
namespace {

constexpr const char* kFrame = "moregames";

/// Every button takes its next icon from this one round.
class IconRound : public Singleton<IconRound> {
public:
    static std::string picture(int number) { return fmt::format("moregames/{}.png", number); }
    // Counts 1 to 7 and starts over: 1 % 7 + 1 is 2, and 7 % 7 + 1 is 1. Two buttons on show at
    // once share the sequence between them.
    std::string next() { return picture(number_ = number_ % kIcons + 1); }

private:
    static constexpr int kIcons = 7;
    int number_ = 1;
};

}  // namespace

void MoreGamesView::onRun() {
    loadUI("moregames/moregames.csb", ALIGNTYPE::BottomLeft, SCALETYPE::FitWidth, kPopupDesign);
    addAction();
    enterWithApps();
}

void MoreGamesBtnView::onRun() {
    setUINode(&addChild(ReaderManager::getActionNodeFromStudio("moregames/moregames_btn.csb", ALIGNTYPE::None,
                                                               SCALETYPE::Fit, true, kPopupDesign)));
    setScale(scale() * 0.45f);
    addAction();
}

void MoreGamesView::addAction() {
    auto& frame = ui().part<Sprite>(kFrame);
    frame.setPicture("moregames/mainbtn_more_zh.png");

    // The negative order puts the icon behind the frame.
    auto& icon = frame.addChild(make<Sprite>(IconRound::picture(1)), -1);
    icon.setName("icon");
    icon.setTag(0);
    icon.setPosition(frame.size().centre());
    icon.setScale(1.85f);
    // The action belongs to the icon, so the captured reference lives as long as the loop does.
    icon.run(forever(delay(0.75f), call([&icon] { icon.setPicture(IconRound::getInstance().next()); })));
    ParManager::addHuanRaoParticle(frame, "moregames/anniu_gen.plist");
}

void MoreGamesView::enterWithApps() {
    Node& frame = ui().part(kFrame);
    // Lower than the icon's -1, so the apps wait behind both frame and icon.
    auto& apps = frame.addChild(make<AddMoreView>(), -10);
    apps.setName("addMoreView");
    apps.setPosition(frame.size().centre());

    frame.setVisible(false);
    frame.after(1, [&frame, &apps] {
        // The resting place must be read before setX moves the frame away, as the slide returns to
        // it.
        const Vec2 place = frame.position();
        frame.setVisible(true);
        // At world x 100 and a scaled width of 200 this gives -300.
        frame.setX(-frame.worldPosition().x - frame.size().width * frame.scale().x);
        frame.run(sequence(moveTo(0.5f, place), call([&apps] { apps.play_anim(); })));
    });
}

bool MoreGamesView::onTouchBegan(const Touch& touch) { return pickClickNode(touch, {kFrame}) != nullptr; }

// Needs no check of the picked node, because onTouchBegan answers true only when the frame was
// hit.
void MoreGamesView::onTouchEnded(const Touch& /*touch*/) { AppView::open(); }

}  // namespace game
