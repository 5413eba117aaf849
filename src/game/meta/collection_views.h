#pragma once

#include "engine/scene/sprite.h"
#include "game/framework/base_view.h"

namespace game {

/// The album: the twelve cards, face up where they are owned. A tap enlarges one, the next puts it back.
class CollectionView : public SUIView {
public:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void onRun() override;
    void zoomIn(Node& card);
    void zoomBack(Node& card, Node& enlarged);

    bool closing_ = false;
};

/// Shows off a card that was just won, then sends it flying into the HUD. It takes no touches.
class CollectCardView : public BaseView {
public:
    void addCollectCard(int id);

private:
    void onRun() override;
    void flyAway();
};

}  // namespace game
