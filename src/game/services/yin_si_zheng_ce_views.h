#pragma once

#include "engine/widgets/scroll_view.h"
#include "game/framework/per_language_button.h"

namespace game {

/// The privacy policy: a page over the whole window, with a spinner until the text has come.
class YinSiZhengCeKuangView : public SUIView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
    void onEnter() override;
    void onExit() override;
    void addSpinner();
    /// Keeps the bar clear of a notch.
    void addBuJu();
    /// Shows the text, or asks for it and looks again in a moment.
    void addNeiRong();
    void showPage(const std::string& text);

    Ref<> closeBar_;
    Ref<ScrollView> scrollView_;
};

/// The privacy button at the foot of the home screen.
class YinSiZhengCeShuPingView : public PerLanguageButton {
private:
    void onRun() override;
    void addAction();
    void onTap() override;
};

/// The privacy button for a landscape screen, with one picture for all languages.
class YinSiZhengCeHengPingView : public PerLanguageButton {
private:
    void onRun() override;
    void addAction();
    void onTap() override;
};

}  // namespace game
