#pragma once

#include "engine/text/label.h"
#include "engine/text/typesetter.h"
#include "engine/widgets/scroll_view.h"
#include "game/framework/per_language_button.h"

namespace game {

/// The privacy policy: a page over the whole window, with a spinner until the text has come. A long text
/// comes in a few labels a frame, one under the other, so that the first lines show at once and no frame
/// stalls; the page can be scrolled meanwhile.
class YinSiZhengCeKuangView : public SUIView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    /// Adds the next lines of the text, while there are any.
    void update(float seconds) override;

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
    /// Lays out the next parts of the text, for as long as a frame can spare, and stretches the scroll view
    /// to hold them.
    void addLines();
    void addPart(const TextPart& part);
    void fitScrollToText();

    Ref<> closeBar_;
    Ref<ScrollView> scrollView_;
    Ref<> page_;
    /// The first part of the text; the others copy its look.
    Ref<Label> info_;
    std::optional<TextParts> unshown_;
    /// Where the shown text ends, in the page.
    float textBottom_ = 0;
    bool anyShown_ = false;
    /// The last part shown ended a line, so a paragraph gap comes before the next.
    bool gapOwed_ = false;
    /// Where the page was placed before the content grew.
    float loadedY_ = 0;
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
