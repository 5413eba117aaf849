#pragma once

#include "game/levels/common/save_face_view.h"
#include "game/levels/gk2/gk2_list_view.h"
#include "game/levels/gk2/mannequin.h"

namespace game {

/// Level 2, the studio: the player designs a gown on the mannequin, cuts it out, trims it, and puts it on the
/// heroine.
class KELUGK2View : public SaveFaceView {
public:
    void callback(const std::string& event) override;
    void showDialog(int line);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override { onDropEnd(touch); }

protected:
    void onRun() override;

private:
    /// In the order they are played.
    enum class Step {
        Opening,
        Top,
        Skirt,
        Sleeves,
        Colours,
        /// The cutting table, the lace and the pattern.
        Making,
        Corsage,
        Decoration,
        HeroineComes,
        /// The gown, then the shoes.
        Dressing,
        Closing,
    };

    Mannequin mannequin() const { return Mannequin(ui()); }
    void prepareHeroine();
    void prepareButtons();

    // The shape of the gown, chosen by tapping the mannequin.
    void onShapeTouched(Vec2 location);
    void nextTop();
    void nextSkirt();
    void nextSleeves();
    void showChange(const Node& part, std::string_view marker);
    void offerButton(std::string_view name);
    void pressButton(Node& button, Step next);
    void beginShapeStep();
    void showColours();

    // From the lists on.
    void onListConfirmed();
    void goToCuttingTable();
    void returnForLace();
    void offerLace();
    void sewLaceOn();
    void bringHeroineIn();
    void dressHeroine();
    Node& laceSet() const;

    Step stepCount_ = Step::Opening;
    bool touchEnabled_ = false;
    Ref<KELUGK2ListView> itemList_;
};

}  // namespace game
