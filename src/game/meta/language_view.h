#pragma once

#include "game/framework/per_language_button.h"

namespace game {

/// The home screen's speech bubble, which shows the current language and opens the picker.
class LanguagePaoPaoView : public PerLanguageButton {
private:
    void onRun() override;
    void addAction();
    void onTap() override;
};

/// The language picker. Its buttons are named "language", and each one's tag is its `LANGUAGE_TYPE`.
class LanguageView : public SUIView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
};

}  // namespace game
