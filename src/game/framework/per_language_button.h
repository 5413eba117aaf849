#pragma once

#include "game/core/language_manager.h"
#include "game/framework/base_view.h"

namespace game {

/// A button with one picture for each language, told apart by their tags. It acts when the finger comes down
/// and lifts on the picture that is shown.
class PerLanguageButton : public BaseView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    /// Of the children of `pictures`, shows the one for this language and hides the others.
    void showOnly(Node& pictures, LANGUAGE_TYPE language);
    virtual void onTap() = 0;

private:
    Ref<> shown_;
};

}  // namespace game
