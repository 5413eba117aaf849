#pragma once

#include "game/framework/base_view.h"

namespace game {

/// The edit panel of one decoration, which is its parent and is named "zhuangshi". The panel turns, scales
/// and moves the decoration; dragged off the picture that it sits on, the decoration is thrown away.
class func : public Node {
public:
    /// `targetPicture` is what the decoration's parent shows.
    explicit func(std::string targetPicture) : targetPicture_(std::move(targetPicture)) {}
    void init() override;

    /// Opens, closes, and closes fast. Each takes no touch for a second.
    void start_anim();
    void end_anim() { close(1); }
    void remove_anim() { close(3); }
    bool isOpen() const { return isOpen_; }

    Node* getClickNode() const { return clickNode_; }
    void setClickNode(Node* node) { clickNode_ = node; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    Node& decoration() const { return *parent(); }
    void play(std::string_view clip, float speed);
    void close(float speed);
    void openInsteadOfNeighbours();
    void press(Node& button);
    void resize(bool allowed, float factor);

    std::string targetPicture_;
    Ref<> clickNode_;
    bool isOpen_ = false;
};

}  // namespace game
