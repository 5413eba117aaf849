/*
 * Computes a sweep sample by sample, as a tone or as filtered noise. For each frame synthesize
 * asks pitchAt for the pitch, makes a raw value and scales it by levelAt. The phase and the two
 * filters carry state from frame to frame, so frames must be made in order. Both channels get the
 * same value.
 */
#include "synthesis.h"

#include <algorithm>
#include <numbers>
#include <random>

namespace bake::sound {
namespace {

using std::numbers::pi;

/// A state-variable band-pass filter, which stays stable while its pitch moves.
class BandPass {
public:
    double pass(double input, double hertz, double focus) {
        // The tangent grows without bound towards half the sample rate, so the pitch must stay
        // below that.
        const double step = std::tan(pi * hertz / kSampleRate);
        const double band = (band_ + step * (input - low_)) / (1 + step * (step + 1 / focus));
        band_ = 2 * band - band_;
        low_ += 2 * step * band;
        // Dividing by the focus brings the gain at the band's centre to 1, however narrow the
        // band.
        return band / focus;
    }

private:
    double band_ = 0;
    double low_ = 0;
};

double pitchAt(const Sweep& sweep, double time) {
    const std::size_t last = sweep.pitches.size() - 1;
    const double place = time / sweep.length * last;
    const auto index = static_cast<std::size_t>(place);
    const double from = sweep.pitches[index];
    // Glides by equal ratios: halfway from 200 to 400 Hz is 283 Hz. At the last pitch the minimum
    // keeps the index in range.
    return from * std::pow(sweep.pitches[std::min(index + 1, last)] / from, place - index);
}

/// Both ends are quarter sines: noise that fades out over its own fading in keeps its level.
double levelAt(const Sweep& sweep, double time) {
    const auto ramp = [](double fraction) { return std::sin(std::clamp(fraction, 0.0, 1.0) * pi / 2); };
    const double ends = ramp(time / sweep.attack) * ramp((sweep.length - time) / sweep.release);
    // Swings between 0.2 and 1; a flutter of 0 holds it at 1.
    const double pulse = 0.6 + 0.4 * std::cos(2 * pi * sweep.flutter * time);
    return ends * pulse * std::pow(10, -sweep.decay * time / sweep.length / 20);
}

double toneAt(double phase, double overtones) {
    return std::sin(phase) + overtones * (std::sin(2 * phase) + overtones * std::sin(3 * phase));
}

}  // namespace

Audio synthesize(const Sweep& sweep, unsigned seed) {
    Audio audio(framesIn(sweep.length));
    std::mt19937 random(seed);
    BandPass first;
    BandPass second;
    double phase = 0;
    for (std::size_t i = 0; i < audio.size(); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double hertz = pitchAt(sweep, time);
        double value = 0;
        if (sweep.wave == Sweep::Wave::Noise) {
            const double white = 2.0 * random() / std::mt19937::max() - 1;
            value = second.pass(first.pass(white, hertz, sweep.focus), hertz, sweep.focus);
        } else {
            value = toneAt(phase, sweep.overtones);
            // Adding up the phase keeps the wave unbroken while the pitch moves.
            phase += 2 * pi * hertz / kSampleRate;
        }
        audio[i].left = audio[i].right = static_cast<float>(value * levelAt(sweep, time));
    }
    return audio;
}

}  // namespace bake::sound
