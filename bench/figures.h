#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Window;
}

/// One measurement, and the most that it should be.
struct Figure {
    std::string name;
    double value;
    double target;
    std::string unit;
    /// For the time of a frame, or of a part of one: the median of the bare frames that the same measurement
    /// drew between its own, which the time is also shown against.
    std::optional<double> bareFrame;
};

using Figures = std::vector<Figure>;

/// Frame times, screen building and memory over a whole play of the game. It starts Java, so it comes first.
Figures measurePlay();
Figures measureLaps();
Figures measureReferenceScene();
Figures measureDyeStep();
Figures measureStart();
/// From SIGTERM to the end of the real program, which must have kept what the run changed.
Figures measureEnd();
Figures measurePolicy();

/// The reference scene drawn with bare SDL calls into a measurement's own window. A measurement draws these
/// between its timed frames, so that its frame times are set against bare frames drawn at the same moments,
/// under the same load of the computer. Whatever it leaves on the screen, the game's next frame clears.
class BareFrames {
public:
    explicit BareFrames(engine::Window& window);
    BareFrames(const BareFrames&) = delete;
    BareFrames& operator=(const BareFrames&) = delete;
    ~BareFrames();

    /// Draws one, waits until its last pixel is drawn, and answers the time that took in milliseconds.
    double draw();

private:
    struct Batches;
    engine::Window& window_;
    std::unique_ptr<Batches> batches_;
};

class Stopwatch {
public:
    double milliseconds() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

double mean(const std::vector<double>& values);
double percentile(std::vector<double> values, double percent);
/// Presents the frame and waits until its last pixel is drawn.
void finishFrame(engine::Window& window);
