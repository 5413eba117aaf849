/*
 * Mixes the layers of a recipe into one finished sound. Each layer is rendered, brought to a
 * common loudness and added at its times; then the mix gets its reverb, is folded into a loop or
 * trimmed, and is set to its final level. The steps work in place on one Audio that grows as
 * layers need it.
 */
#include "mixdown.h"

#include <algorithm>

#include "core/errors.h"
#include "reverb.h"

namespace bake::sound {
namespace {

constexpr double kPeakCeiling = -3;  // Decibels; MP3 coding overshoots a little.
constexpr double kInaudible = -48;   // Decibels below the sound's own peak.
constexpr double kLoudnessWindow = 0.15;
constexpr double kClosingFade = 0.03;

// Gives a factor for amplitude: 0 is 1, -20 is 0.1.
double fromDecibels(double decibels) { return std::pow(10, decibels / 20); }

float heightOf(const Frame& frame) { return std::max(std::abs(frame.left), std::abs(frame.right)); }

float peakOf(const Audio& audio) {
    float peak = 0;
    for (const Frame& frame : audio) peak = std::max(peak, heightOf(frame));
    return peak;
}

/// The level of the loudest moment, with treble counting more and bass less, as it does for the ear.
double loudnessOf(const Audio& audio) {
    constexpr double kBassFollow = 0.012;  // About 85 Hz.
    constexpr double kMiddleFollow = 0.2;  // About 1.6 kHz.
    constexpr double kTrebleLift = 0.7;
    // A ring of the last 6615 squares. It starts as zeros, so a sound shorter than the window
    // counts as if silence filled the rest.
    std::vector<double> window(framesIn(kLoudnessWindow));
    double bass = 0;
    double middle = 0;
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < audio.size(); ++i) {
        const double sample = (audio[i].left + audio[i].right) / 2;
        bass += kBassFollow * (sample - bass);
        middle += kMiddleFollow * (sample - middle);
        const double heard = sample - bass + kTrebleLift * (sample - middle);
        double& oldest = window[i % window.size()];
        // The square that leaves the window is taken off before its slot is overwritten, which
        // keeps the sum current without adding up the window again.
        energy += heard * heard - oldest;
        oldest = heard * heard;
        most = std::max(most, energy);
    }
    const double loudness = std::sqrt(most / window.size());
    // Callers divide by the result, so silence must not get through.
    if (loudness < 1e-6) fail("the sound, or one of its layers, is silent");
    return loudness;
}

void scale(Frame& frame, double factor) {
    frame.left *= static_cast<float>(factor);
    frame.right *= static_cast<float>(factor);
}

void addLayer(Audio& mix, const Layer& layer, unsigned seed) {
    const auto* part = std::get_if<Part>(&layer.source);
    const Audio audio = part ? perform(*part) : synthesize(std::get<Sweep>(layer.source), seed);
    // Dividing by the layer's own loudness makes `gain` compare layers as heard, however loud
    // their sources are.
    const double gain = fromDecibels(layer.gain) / loudnessOf(audio);
    // The squares of the two factors add up to 2 at any pan: 1 and 1 in the middle, 0 and 1.41 at
    // the far right.
    const auto left = static_cast<float>(gain * std::sqrt(1 - layer.pan));
    const auto right = static_cast<float>(gain * std::sqrt(1 + layer.pan));
    for (int turn = 0; turn < layer.repeat; ++turn) {
        std::size_t at = framesIn(layer.start + turn * layer.every);
        // Only ever grows the mix; turns that overlap are added together.
        mix.resize(std::max(mix.size(), at + audio.size()));
        for (const Frame& frame : audio) {
            mix[at].left += frame.left * left;
            mix[at++].right += frame.right * right;
        }
    }
}

/// What rings on past the end of a loop is heard at its start.
void wrapAround(Audio& audio, std::size_t length) {
    // With a length of 4, frame 9 is added to frame 1. A sound shorter than the loop is filled up
    // with silence by the resize.
    for (std::size_t i = length; i < audio.size(); ++i) {
        audio[i % length].left += audio[i].left;
        audio[i % length].right += audio[i].right;
    }
    audio.resize(length);
}

void trimTail(Audio& audio) {
    const double threshold = peakOf(audio) * fromDecibels(kInaudible);
    while (!audio.empty() && heightOf(audio.back()) < threshold) audio.pop_back();
    // The fade must not eat into a sound that is hardly longer than it.
    const std::size_t fade = std::min(framesIn(kClosingFade), audio.size() / 8);
    // Runs backwards from the last frame, which becomes 0. The fade has 1323 frames, or 100 in a
    // sound of 800.
    for (std::size_t i = 0; i < fade; ++i) scale(audio[audio.size() - 1 - i], static_cast<double>(i) / fade);
}

void setLoudness(Audio& audio, double decibels) {
    const double wanted = fromDecibels(decibels) / loudnessOf(audio);
    // The peak limit wins, so a sound with sharp peaks can end up quieter than asked.
    const double gain = std::min(wanted, fromDecibels(kPeakCeiling) / peakOf(audio));
    for (Frame& frame : audio) scale(frame, gain);
}

}  // namespace

Audio mixDown(const Recipe& recipe) {
    Audio mix;
    unsigned seed = 0;
    // Seeds count from 1, so each layer has its own and keeps it from run to run.
    for (const Layer& layer : recipe.layers) addLayer(mix, layer, ++seed);
    if (recipe.reverb > 0) addReverb(mix, recipe.reverb);
    if (recipe.loopSeconds > 0) {
        wrapAround(mix, framesIn(recipe.loopSeconds));
    } else {
        trimTail(mix);
    }
    // Comes last because reverb, folding and trimming all change the level or the peak.
    setLoudness(mix, recipe.loudness);
    return mix;
}

}  // namespace bake::sound
