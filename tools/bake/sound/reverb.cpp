#include "reverb.h"

#include <array>

namespace bake::sound {
namespace {

constexpr double kDecaySeconds = 1.6;
constexpr float kDamping = 0.35f;
constexpr float kDiffusion = 0.6f;

// In frames; primes, so that their echoes never pile up.
constexpr std::array kWallDelays = {1031, 1327, 1523, 1871, 2053, 2311, 2647, 2939};
constexpr std::array kDiffuserDelays = {149, 263, 431};

/// A delay line.
class Delay {
public:
    explicit Delay(int frames) : samples_(frames) {}

    float oldest() const { return samples_[next_]; }

    void push(float sample) {
        samples_[next_] = sample;
        if (++next_ == samples_.size()) next_ = 0;
    }

private:
    std::vector<float> samples_;
    std::size_t next_ = 0;
};

/// One path through the hall, on which sound gets softer and duller.
struct Wall {
    Delay delay;
    float feedback = 0;
    float echo = 0;
};

/// A feedback delay network: every wall's echo is thrown back at all the walls.
class Hall {
public:
    Hall() : diffusers_(kDiffuserDelays.begin(), kDiffuserDelays.end()) {
        for (const int frames : kWallDelays) {
            const double feedback = std::pow(0.001, frames / (kDecaySeconds * kSampleRate));
            walls_.push_back({.delay = Delay(frames), .feedback = static_cast<float>(feedback)});
        }
    }

    Frame answer(float input) {
        input = diffuse(input);
        Frame echoes;
        bool left = true;
        for (Wall& wall : walls_) {
            wall.echo = kDamping * wall.echo + (1 - kDamping) * wall.feedback * wall.delay.oldest();
            (left ? echoes.left : echoes.right) += wall.echo;
            left = !left;
        }
        const float shared = (echoes.left + echoes.right) * 2 / kWallDelays.size();
        for (Wall& wall : walls_) wall.delay.push(input + wall.echo - shared);
        return echoes;
    }

private:
    float diffuse(float sample) {
        for (Delay& diffuser : diffusers_) {
            const float stored = sample + kDiffusion * diffuser.oldest();
            sample = diffuser.oldest() - kDiffusion * stored;
            diffuser.push(stored);
        }
        return sample;
    }

    std::vector<Delay> diffusers_;
    std::vector<Wall> walls_;
};

}  // namespace

void addReverb(Audio& audio, double amount) {
    // Far below hearing, but keeps a dying echo out of the slow denormal numbers.
    constexpr float kFloor = 1e-15f;
    const auto send = static_cast<float>(amount / 6);
    audio.resize(audio.size() + framesIn(kDecaySeconds));
    Hall hall;
    for (Frame& frame : audio) {
        const Frame echoes = hall.answer((frame.left + frame.right) * send + kFloor);
        frame.left += echoes.left;
        frame.right += echoes.right;
    }
}

}  // namespace bake::sound
