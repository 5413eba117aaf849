#include "game/services/yin_si_zheng_ce_views.h"

#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/services/promotion_view.h"
#include "game/services/sdk_manager.h"
#include "game/services/yin_si_zheng_ce_manager.h"

namespace game {
namespace {

constexpr const char* kSpinner = "video_loading";
constexpr float kTextWidth = 640;
constexpr float kTextMargin = 50;

const std::string& policy() { return YinSiZhengCeManager::getInstance().getYinSiNeiRong(); }

}  // namespace

void YinSiZhengCeKuangView::onRun() {
    loadBackground("yinsizhengcekuang/yinsizhengcekuang_shu_bj.csb", 0, ALIGNTYPE::Centre, kPopupDesign);
    closeBar_ = addChild(ReaderManager::getNodeFromStudio("yinsizhengcekuang/yinsizhengcekuang_shu_close.csb",
                                                          ALIGNTYPE::Top, SCALETYPE::FitWidth, kPopupDesign));
    if (policy().empty()) addSpinner();
    addBuJu();
    addNeiRong();
}

void YinSiZhengCeKuangView::onEnter() {
    // A finger that went down on the privacy button may lift after the exit dialog or a page of apps came up.
    // The page then lies over them, and must hear touches before they do, or its bar could never be reached.
    if (PromotionPopup::opensOverADialog(*parent())) listenToTouches(TouchPriority::kAppsOverDialog);
    SDKManager::getInstance().hideBanner();
}

void YinSiZhengCeKuangView::onExit() {
    if (ScreenManager::getInstance().currentScene() > CURRENTSCENE::Logo)
        SDKManager::getInstance().showBanner();
}

void YinSiZhengCeKuangView::addSpinner() {
    EffectManager::addSpinner(*this, kSpinner, ScreenManager::getScreenSmallScale())
        .setPosition(fromWorld(windowSize().centre()));
}

void YinSiZhengCeKuangView::addBuJu() {
    closeBar_->setY(closeBar_->position().y - safeTopInset());
    auto& band = add<Sprite>("hei.png");
    band.setAnchor({0.5f, 1});
    band.setPosition(windowSize().at({0.5f, 1}));
    band.setScale(band.size().scaleTo({windowSize().width, safeTopInset()}));
}

void YinSiZhengCeKuangView::addNeiRong() {
    if (policy().empty()) {
        YinSiZhengCeManager::getInstance().addYinSiHttp();
        return after(0.5f, [this] { addNeiRong(); });
    }
    removeChild(kSpinner);
    showPage(policy());
}

void YinSiZhengCeKuangView::showPage(const std::string& text) {
    const Size window = windowSize();
    const float bar = std::trunc(closeBar_->part("tiao").size().height * closeBar_->scale().y);
    scrollView_ = add<ScrollView>(Size{window.width, window.height - safeTopInset() - bar});
    scrollView_->setName("scroll_view");
    scrollView_->setPosition(fromWorld({}));

    Node& page = scrollView_->content().addChild(ReaderManager::getNodeFromStudio(
        "yinsizhengcekuang/yinsizhengcekuang_shu.csb", ALIGNTYPE::Top, SCALETYPE::Fit, kPopupDesign));
    setUINode(&page);
    // With no height of its own the label is as tall as its lines, and never shrinks its letters.
    auto& info = page.part<Label>("info");
    info.setSize({kTextWidth, 0});
    info.setText(text);

    // The page's ornaments lie above the first line, and the label may be drawn smaller than its lines.
    const float above = page.size().height - info.position().y;
    const float lines = above + info.size().height * info.scale().y + kTextMargin;
    const float height = lines * page.scale().x + window.height / 4;
    scrollView_->setContentSize({window.width, height});
    page.setY(page.position().y + height - window.height);
    scrollView_->setOffset(scrollView_->minOffset());
}

bool YinSiZhengCeKuangView::onTouchBegan(const Touch& touch) {
    Node* close = closeBar_->child("close");
    setClickNode(getIsClickNode(close, touch.location) ? close : nullptr);
    if (!getClickNode() && scrollView_) scrollView_->onTouchBegan(touch);
    return true;
}

void YinSiZhengCeKuangView::onTouchMoved(const Touch& touch) {
    if (!getClickNode() && scrollView_) scrollView_->onTouchMoved(touch);
}

void YinSiZhengCeKuangView::onTouchEnded(const Touch& touch) {
    if (getClickNode()) return removeFromParent();
    if (scrollView_) scrollView_->onTouchEnded(touch);
}

void YinSiZhengCeShuPingView::onRun() {
    loadUI("yinsizhengce/yinsizhengce_shuping.csb", ALIGNTYPE::Bottom, SCALETYPE::FitWidth, kPopupDesign);
    addAction();
}

void YinSiZhengCeShuPingView::addAction() {
    showOnly(ui().part("yinsizhengce"), LanguageManager::getInstance().getCurrentLanguage());
}

void YinSiZhengCeShuPingView::onTap() { SDKManager::getInstance().onYinSiZhengCe(); }

void YinSiZhengCeHengPingView::onRun() {
    loadUI("yinsizhengce/yinsizhengce_hengping.csb", ALIGNTYPE::BottomRight, SCALETYPE::Fit, kPopupDesign);
    addAction();
}

void YinSiZhengCeHengPingView::addAction() { showOnly(ui().part("yinsizhengce"), LANGUAGE_TYPE::Chinese); }

void YinSiZhengCeHengPingView::onTap() { SDKManager::getInstance().onYinSiZhengCe(); }

}  // namespace game
