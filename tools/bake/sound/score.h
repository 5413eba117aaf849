#pragma once

#include <string>
#include <vector>

namespace bake::sound {

/// A key held down for a while. Times are in seconds.
struct Note {
    int key = 60;
    int velocity = 80;
    double start = 0;
    double length = 0;
};

/// How written notes are to be played.
struct Reading {
    double secondsPerBeat = 1;
    double beatsInBar = 0;
    int transpose = 0;
    double ring = 0;                   ///< Seconds that each note is held beyond its length.
    std::vector<std::string> pattern;  ///< Equal steps of each chord: the places of its notes, or "-".
};

/// Turns words such as `E5:2 G5:1 | @60 C4+E4:3` into notes. Throws `std::runtime_error`.
std::vector<Note> readScore(const std::vector<std::string>& words, const Reading& reading);

/// A decimal number from `least` to `most`. Throws `std::runtime_error`.
double readNumber(const std::string& word, double least, double most);

}  // namespace bake::sound
