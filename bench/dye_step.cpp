/*
 * Times 3000 drawImage calls that drag a dye over one sprite and gives their mean; adding the
 * sprite and onDrawBegan come before the stopwatch starts.
 */
#include "figures.h"
#include "game/paint/draw_manager.h"
#include "support/test_engine.h"

using namespace game;

Figures measureDyeStep() {
    constexpr int kSteps = 3000;
    constexpr int kStepsAcross = 12;
    constexpr const char* kCanvas = "q_4/tf/q_1tfhao_1.png";
    TestEngine test;
    auto& hair = test.scene().add<Sprite>(kCanvas);
    hair.setAnchor({});
    DrawManager& painter = DrawManager::getInstance();
    Vec2 point = hair.size().at({0.2f, 0.6f});
    painter.onDrawBegan(point);

    // To and fro on a slant, 30 pixels a step.
    const Stopwatch watch;
    for (int step = 0; step < kSteps; ++step) {
        // Steps 0 to 11 go forward and 12 to 23 back, so after 24 steps the point is where it
        // began.
        point += Vec2{24, 18} * (step / kStepsAcross % 2 == 0 ? 1 : -1);
        painter.drawImage(&hair, point, kCanvas, "q_4/tf/q_1tfhao_3.png", DRAWTYPE::Cover, 40, true);
    }
    return {{"one dye step, with its share of the upload", watch.milliseconds() / kSteps, 0.5, "ms"}};
}
