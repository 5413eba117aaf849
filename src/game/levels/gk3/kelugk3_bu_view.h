#pragma once

#include "engine/widgets/loading_bar.h"
#include "game/framework/drop_view.h"

namespace game {

/// One half of the jacket. Its cloth is unrolled with a swipe; then chalk and scissors follow its outline
/// from dot to dot, and so, later, does the needle on the first half.
///
/// Every corner of the outline has two dots, "dian1" and "dian2". A tool hides those of one set as it reaches
/// them and shows those of the other, which the next tool then has to reach.
class KELUGK3BuView : public DropView {
public:
    /// Where each tool acts, as in `tipPoint`.
    static constexpr Vec2 kChalkTip{-0.75f, -0.15f};
    static constexpr Vec2 kScissorsTip{-0.3f, 0.55f};
    static constexpr Vec2 kNeedleTip{-0.3f, 0.5f};

    void callback(const std::string& event) override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    struct Tool;
    static const Tool kChalk;
    static const Tool kScissors;
    static const Tool kNeedle;

    int pieceIndex() const;
    Node& find(std::string_view name);
    LoadingBar& cloth();
    Node* dot(std::string_view set, int tag) const;
    /// The dot that the tool in play has to reach next; null when it has been all the way round.
    Node* target();
    int& reachedCount();

    void build();
    void unroll();
    void showPattern();
    void popInDots();
    void bringNeedle();
    void bringTool(const Tool& tool);
    void fadeDotsTo(int opacity);

    void pulseTarget();
    void pointLineAt(Vec2 tip);
    void reach(Node& reached);
    void takeBack(Node& waiting);

    // What each tool does at a dot, to the seam that ends there (if any), and at the end of its round.
    void chalk(const Node& at, Node* seam);
    void cut(const Node& at, Node* seam);
    void stitch(const Node& at, Node* seam);
    void finishChalking();
    void finishCutting();
    void finishSewing();

    /// The tool in play, if any.
    const Tool* tool_ = nullptr;
    /// The needle has come to rest; unlike the others it cannot be caught on its way in.
    bool needleMode_ = false;
    // How many dots each tool has reached.
    int chalkCount_ = 0;
    int scissorsCount_ = 0;
    int needleCount_ = 0;
    bool reachedInStroke_ = false;
};

}  // namespace game
