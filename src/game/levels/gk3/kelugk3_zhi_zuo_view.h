#pragma once

#include "game/framework/drop_view.h"

namespace game {

/// The work table, where the jacket is made: style, cloth, two pieces, threading the needle and sewing. Each
/// step is a child view; after the last one the parent hears "zhizuo_over".
class KELUGK3ZhiZuoView : public DropView {
public:
    void callback(const std::string& event) override;
    /// The piece being made, 1 or 2; 0 before the first.
    int pieceIndex() const { return pieceIndex_; }

    /// No touch gets through to the level beneath.
    bool onTouchBegan(const Touch& /*touch*/) override { return true; }

protected:
    void onRun() override;

private:
    void offerCloths();
    void startPiece(int index);
    BaseView& piece(int index);
    void joinPieces();
    void offerNeedle();

    int pieceIndex_ = 0;
};

}  // namespace game
