#pragma once

#include <chrono>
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
    /// The time of a frame, or of a part of one, which is also shown against the bare reference frame.
    bool isFrameTime = false;
};

using Figures = std::vector<Figure>;

/// Frame times, screen building and memory over a whole play of the game. It starts Java, so it comes first.
Figures measurePlay();
Figures measureLaps();
Figures measureReferenceScene();
Figures measureDyeStep();
Figures measureStart();
Figures measurePolicy();

/// The median frame of the reference scene drawn with bare SDL calls, in milliseconds. Measured once a run,
/// by `measureReferenceScene` or else at the first call.
double bareFrameMilliseconds();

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
