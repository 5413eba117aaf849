/*
 * Stages the home screen as a timed chain. onRun loads the scene, hides the figures and the start
 * button, and empties the title bar; after one second addAnimate creates the node for the sparks,
 * and two seconds later the frame updates begin. Each update widens the title by one percent and
 * moves the sparks along, and the step that reaches 100 sets off the couple, the button and the
 * title's finish together. A tap on the button then plays its farewell and changes the scene.
 */
#include "game/meta/home_view.h"

#include "engine/actions/actions.h"
#include "engine/log/log.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/language_manager.h"
#include "game/core/par_manager.h"
#include "game/core/sound_manager.h"
#include "game/meta/ke_fu_view.h"
#include "game/meta/language_view.h"
#include "game/meta/more_games_view.h"
#include "game/meta/ping_fen.h"
#include "game/services/yin_si_zheng_ce_views.h"

namespace game {
namespace {

/// Brings a figure to its place from `offset` to the side of it.
void glideIn(Node& figure, float offset, float wait) {
    // The shift and the later move cancel out, so the figure ends at the x it had before the call.
    // From x 300 with an offset of 600 it starts at 900 and glides back to 300.
    figure.setX(figure.position().x + offset);
    figure.setVisible(true);
    figure.run(sequence(delay(wait), EffectManager::whoosh(), moveBy(0.75f, {-offset, 0}, Ease::out(4))));
}

}  // namespace

void HomeView::onRun() {
    loadBackground("q_csb/kaichang_bj.csb", 0, ALIGNTYPE::Bottom);
    loadUI("q_csb/kaichang.csb", ALIGNTYPE::Bottom, SCALETYPE::Fit);
    addCornerViews();
    ParManager::addParticle("particle_ditu.plist", windowSize().centre());
    after(1, [this] { addAnimate(); });
    waitInTheWings();
    // The balustrade spans the window, however wide.
    ui().part("gan").setScale(ScreenManager::getScreenDesignWidth() / kScreenDesign.width);
    prepareTitle();
}

void HomeView::prepareTitle() {
    LoadingBar& bar = title();
    bar.setPercent(0);
    // A tall window has more sky, and the title hangs in the middle of it.
    bar.setY(bar.position().y + (ScreenManager::getScreenDesignSize().height - kScreenDesign.height) / 2);
    if (LanguageManager::getInstance().getCurrentLanguage() != LANGUAGE_TYPE::Chinese) return;
    // Read before the picture is swapped and put back afterwards, so the Chinese title fills the
    // same area as the one it replaces.
    const Size size = bar.size();
    bar.setPicture("q_kaichang/q_zwbt.png");
    bar.setSize(size);
}

void HomeView::addCornerViews() {
    add<KeFuBtnView>().setY(-safeTopInset());
    add<MoreGamesView>();
    add<YinSiZhengCeShuPingView>();
    add<RateUsView>();
    add<LanguagePaoPaoView>();
}

void HomeView::waitInTheWings() {
    constexpr float kBreath = 1.02f;
    startButton().setVisible(false);
    startButton().setOpacity(kBusyOpacity);
    // The two factors multiply to 1, so endless breathing does not make the figure drift in size.
    heroine().run(forever(scaleBy(1.1f, kBreath), scaleBy(1.1f, 1 / kBreath)));
    heroine().setVisible(false);
    partner().setVisible(false);
    EffectManager::addZhaYan(heroine().part("biyan"));
}

void HomeView::addAnimate() {
    // rider() looks this node up by name, so it has to exist before followWipe runs.
    ui().add().setName("node_par");
    after(2, [this] {
        setUpdating(true);
        SoundManager::getInstance().playEffect("biaoti.mp3");
        // Puts the rider at the starting edge before the sparks are attached to it.
        followWipe();
        rider().add<ParticleSystem>("particle/kaichang/particle_bt.plist").setName("par");
    });
}

void HomeView::update(float /*seconds*/) {
    const float percent = title().percent() + 1;
    title().setPercent(percent);
    followWipe();
    // The bar starts at 0 and grows in whole steps, so the exact comparison is met on the
    // hundredth update. Later updates compute at least 101, which keeps the finale from running
    // twice.
    if (percent != 100) return;
    bringInCouple();
    dropStartButton();
    finishTitle();
}

void HomeView::followWipe() {
    const LoadingBar& bar = title();
    // Runs from -0.5 at 0 percent to 0.5 at 100. At 25 percent it is -0.25, which puts the rider
    // 100 to the left of the position of a bar 400 wide.
    const float fromMiddle = bar.percent() / 100 - 0.5f;
    // A turned title is wiped downwards.
    const Vec2 way = bar.rotation() == 0 ? Vec2{bar.size().width, 0} : Vec2{0, -bar.size().height};
    rider().setRotation(bar.rotation());
    rider().setPosition(bar.position() + way * fromMiddle);
}

void HomeView::finishTitle() {
    SoundManager::getInstance().playEffect("chuxian.mp3");
    // Found under the name that addAnimate gave it.
    auto& sparks = rider().part<ParticleSystem>("par");
    sparks.setRemovesItself(true);
    sparks.setDuration(0);
    ParManager::addNodeParticle("particle/kaichang/particle_timu.plist", title()).setScale({1, 1.5f});
    title().run(forever(scaleTo(0.3f, 1.02f), scaleTo(0.3f, 0.98f), delay(1.5f)));
}

void HomeView::bringInCouple() {
    // glideIn returns a figure to its current x, so the middle must be set first to become her
    // goal.
    heroine().setX(kScreenDesign.width / 2);
    glideIn(heroine(), -ScreenManager::getScreenDesignWidth(), 0.5f);
    glideIn(partner(), ScreenManager::getScreenDesignWidth(), 0.75f);
}

void HomeView::dropStartButton() {
    const float height = ScreenManager::getScreenDesignSize().height;
    Node& button = startButton();
    // Lifted by one design height and dropped by the same amount, so it lands where the scene file
    // put it. It stays hidden for the first second, and gets its full opacity only on landing.
    button.setY(button.position().y + height);
    button.run(sequence(delay(1), show(), moveBy(1, {0, -height}, Ease::BackOut), call([&button] {
                            button.setOpacity(kOpaque);
                            log::debug("the home screen is ready");
                        })));
    SoundManager::getInstance().playEffect("anniutanru.mp3");
    // A separate action that pulses during the fall as well as after it.
    button.run(forever(scaleTo(0.75f, 1), scaleTo(0.75f, 1.04f)));
}

bool HomeView::onTouchBegan(const Touch& touch) {
    // A miss stores null, so no earlier pick is left for onTouchEnded.
    setClickNode(getIsClickButton(&startButton(), touch.location) ? &startButton() : nullptr);
    return getClickNode() != nullptr;
}

void HomeView::onTouchEnded(const Touch& /*touch*/) {
    if (getClickNode()) onStart();
}

void HomeView::onStart() {
    clearEvent(true);
    SoundManager::getInstance().playEffect("kaishi.mp3");
    ParManager::addParticle("kaichang/particle_kaishi.plist", startButton());
    EffectManager::playToFlatToInit(startButton(), {1, 1});
    // The wait leaves the particles and the press animation time to be seen before the scene goes.
    startButton().after(1.5f, [] { ScreenManager::getInstance().changeScene(CURRENTSCENE::Heroine, true); });
}

}  // namespace game
