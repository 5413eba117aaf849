#pragma once

#include <array>

#include "engine/widgets/loading_bar.h"
#include "game/levels/common/save_face_view.h"
#include "game/levels/gk3/kelugk3_list_view.h"

namespace game {

/// Level 3, the tailoring: the partner is measured, his jacket is made and ironed in views of their own, and
/// then it is trimmed and put on him.
class KELUGK3View : public SaveFaceView {
public:
    void callback(const std::string& event) override;
    void showDialog(int line);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void onRun() override;

private:
    /// How much of the tape each line takes, in percent: shoulders, chest, waist, hips, sleeve and leg.
    static constexpr std::array<float, 6> lineTargets{50, 42, 40, 45, 70, 95};

    // From phase to phase.
    void loadFittingRoom();
    void prepareScene();
    void closeIntro();
    void startMaking();
    void startIroning();
    void startDressing();

    // measuring.cpp
    LoadingBar& tape() const { return ui().part<LoadingBar>("liangshenti/chizi_loading"); }
    Node& handle() const { return tape().part("niao"); }
    Node& notebook() const { return ui().part("liangshenti/benzi"); }
    /// The node of this name that belongs to the line being measured, or null.
    Node* ofLine(std::string_view name) const;
    void hideMeasuringSet();
    void bringTape();
    void layTapeAtNextLine();
    void invitePull();
    void pullTape(Vec2 finger);
    void unrollTape(float percent);
    void recordMeasure();
    void showNotebook();
    void writeMeasure();
    void rewindTape();

    // dressing.cpp
    void dressMannequin();
    void trimJacket(std::string_view event);
    void confirmList();
    void showListAfter(float seconds, KELUGK3_LIST kind);
    void bringPartner();
    bool takeJacket(const Touch& touch);
    void carryJacket(const Touch& touch);
    void dressPartner();
    void letGoOfJacket(const Touch& touch);

    bool garmentDragEnabled_ = false;
    int okCount_ = 0;
    bool tapeHandleActive_ = false;
    Vec2 arrowHome_;
    /// The tag of the dotted line being measured, from 1.
    int lineIndex_ = 0;
    bool touchEnabled_ = false;
    Ref<KELUGK3ListView> accessoryList_;
};

}  // namespace game
