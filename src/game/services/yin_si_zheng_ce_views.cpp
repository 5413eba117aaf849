#include "game/services/yin_si_zheng_ce_views.h"

#include <chrono>
#include <utility>

#include "engine/scene/sprite.h"
#include "engine/text/outside_text.h"
#include "game/app/screen_manager.h"
#include "game/core/effect_manager.h"
#include "game/core/game_helper.h"
#include "game/services/promotion_view.h"
#include "game/services/sdk_manager.h"
#include "game/services/yin_si_zheng_ce_manager.h"

namespace game {
namespace {

constexpr const char* kSpinner = "video_loading";
constexpr float kTextWidth = 640;
constexpr float kTextMargin = 50;
/// Some two thousand letters of a real policy take a millisecond or two to lay out.
constexpr size_t kPartBytes = 2048;

const std::string& policy() { return YinSiZhengCeManager::getInstance().getYinSiNeiRong(); }

}  // namespace

void YinSiZhengCeKuangView::onRun() {
    loadBackground("yinsizhengcekuang/yinsizhengcekuang_shu_bj.csb", 0, ALIGNTYPE::Centre, kPopupDesign);
    closeBar_ = addChild(ReaderManager::getNodeFromStudio("yinsizhengcekuang/yinsizhengcekuang_shu_close.csb",
                                                          ALIGNTYPE::Top, SCALETYPE::FitWidth, kPopupDesign));
    YinSiZhengCeManager::getInstance().onPageOpened();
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

    page_ = scrollView_->content().addChild(ReaderManager::getNodeFromStudio(
        "yinsizhengcekuang/yinsizhengcekuang_shu.csb", ALIGNTYPE::Top, SCALETYPE::Fit, kPopupDesign));
    setUINode(page_);
    loadedY_ = page_->position().y;
    // With no height of its own a label is as tall as its lines, and never shrinks its letters. The lines
    // hang from the top of the first label.
    info_ = page_->part<Label>("info");
    info_->setSize({kTextWidth, 0});
    info_->setAnchor({0.5f, 1});
    textBottom_ = info_->position().y;
    unshown_.emplace(text);
    // The frame that opens the page has enough to do; the lines begin in the next.
    fitScrollToText();
    scrollView_->setOffset(scrollView_->minOffset());
    setUpdating(!unshown_->empty());
}

void YinSiZhengCeKuangView::update(float /*seconds*/) {
    addLines();
    if (unshown_->empty()) setUpdating(false);
}

void YinSiZhengCeKuangView::addLines() {
    // A small share of a frame, so that the page keeps moving; a real policy is whole within a few frames.
    constexpr auto kShare = std::chrono::milliseconds(5);
    const auto deadline = std::chrono::steady_clock::now() + kShare;
    while (!unshown_->empty()) {
        addPart(unshown_->next(kPartBytes));
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    fitScrollToText();
}

void YinSiZhengCeKuangView::addPart(const TextPart& part) {
    const TextStyle& style = info_->style();
    if (std::exchange(gapOwed_, part.endsLine))
        textBottom_ -= style.paragraphGap * style.fontSize * info_->scale().y;
    Label* label = info_;
    if (std::exchange(anyShown_, true)) {
        label = &page_->addChild(std::static_pointer_cast<Label>(GameHelper::copyNode(info_, false)));
        label->setName({});
    }
    // The server's text could turn words round with direction overrides, or show boxes for controls.
    label->setText(shownText(part.text, true));
    label->setPosition({info_->position().x, textBottom_});
    textBottom_ -= label->size().height * label->scale().y;
}

void YinSiZhengCeKuangView::fitScrollToText() {
    // The page's ornaments lie above the first line. The page's top stays at the top of the content, and
    // what is in view stays in view.
    const Size window = windowSize();
    const float lines = page_->size().height - textBottom_ + kTextMargin;
    const float height = lines * page_->scale().x + window.height / 4;
    const float growth = height - scrollView_->content().size().height;
    const Vec2 offset = scrollView_->offset();
    scrollView_->setContentSize({window.width, height});
    page_->setY(loadedY_ + height - window.height);
    scrollView_->setOffset(offset - Vec2{0, growth});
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
