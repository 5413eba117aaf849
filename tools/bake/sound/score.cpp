/*
 * Turns the words of a score into timed notes. readScore feeds the words in order to one
 * Performer, which keeps a clock in beats and moves it on by each chord or rest. Length and force
 * carry over from word to word, so the order of the words matters. Beats become seconds only when
 * strike stores a note.
 */
#include "score.h"

#include <cmath>
#include <string_view>

#include "core/errors.h"
#include "core/words.h"

namespace bake::sound {
namespace {

/// The MIDI key of a name such as "C4" (middle C, 60), "F#5" or "Bb2".
int readKey(const std::string& name) {
    // A letter's index is its semitones above C, and the dots hold the places of the black keys.
    // F#5 gives 12 * (5 + 1) + 5 + 1 = 78.
    constexpr std::string_view kOctave = "C.D.EF.G.A.B";
    const bool altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
    if ((name.size() != 2 && !altered) || name[0] < 'A' || name[0] > 'G' || name.back() < '0' ||
        name.back() > '8') {
        fail("'{}' is not a note", name);
    }
    const int accidental = !altered ? 0 : name[1] == '#' ? 1 : -1;
    return 12 * (name.back() - '0' + 1) + static_cast<int>(kOctave.find(name[0])) + accidental;
}

/// Walks along a score, remembering the length and the force that hold until they are changed.
class Performer {
public:
    explicit Performer(const Reading& reading) : reading_(reading) {}

    void read(const std::string& word) {
        if (word == "|") return closeBar();
        if (word.starts_with('@')) {
            velocity_ = static_cast<int>(readNumber(word.substr(1), 1, 127));
            return;
        }
        const auto colon = word.find(':');
        if (colon != std::string::npos) beats_ = readNumber(word.substr(colon + 1), 0.001, 64);
        // A rest strikes nothing but still moves the clock. Without a colon the whole word is the
        // chord, and the last length holds.
        if (const std::string chord = word.substr(0, colon); chord != "-") playChord(split(chord, '+'));
        now_ += beats_;
    }

    const std::vector<Note>& notes() const { return notes_; }

private:
    void closeBar() {
        ++bars_;
        const double beats = now_ - barStart_;
        // Three lengths of 0.3333 make 0.9999 beats, which must still pass for 1.
        if (reading_.beatsInBar > 0 && std::abs(beats - reading_.beatsInBar) > 0.001) {
            fail("bar {} has {:g} beats, not {:g}", bars_, beats, reading_.beatsInBar);
        }
        barStart_ = now_;
    }

    void playChord(const std::vector<std::string>& chord) {
        if (reading_.pattern.empty()) {
            for (const auto& name : chord) strike(name, now_, beats_);
            return;
        }
        // A chord of 4 beats over 8 steps gives steps of half a beat, and a step "13" strikes the
        // first and third notes together.
        const double step = beats_ / reading_.pattern.size();
        for (std::size_t i = 0; i < reading_.pattern.size(); ++i) {
            if (reading_.pattern[i] == "-") continue;
            for (const char digit : reading_.pattern[i]) {
                // A '0' wraps round to a huge place, so the check below turns it down too.
                const auto place = static_cast<std::size_t>(digit - '1');
                if (place >= chord.size()) {
                    fail("the chord has no note '{}'", digit);
                }
                strike(chord[place], now_ + i * step, step);
            }
        }
    }

    void strike(const std::string& name, double beat, double beats) {
        // The ring is added after the change to seconds, so it does not stretch with the tempo.
        notes_.push_back({.key = readKey(name) + reading_.transpose,
                          .velocity = velocity_,
                          .start = beat * reading_.secondsPerBeat,
                          .length = beats * reading_.secondsPerBeat + reading_.ring});
    }

    const Reading& reading_;
    std::vector<Note> notes_;
    double now_ = 0;
    double beats_ = 1;
    double barStart_ = 0;
    int bars_ = 0;
    int velocity_ = 80;
};

}  // namespace

std::vector<Note> readScore(const std::vector<std::string>& words, const Reading& reading) {
    Performer performer(reading);
    for (const auto& word : words) performer.read(word);
    if (performer.notes().empty()) fail("there are no notes to play");
    return performer.notes();
}

double readNumber(const std::string& word, double least, double most) {
    const double value = parseNumber(word);
    if (value < least || value > most) {
        fail("'{}' is not a number from {:g} to {:g}", word, least, most);
    }
    return value;
}

}  // namespace bake::sound
