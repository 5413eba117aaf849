#pragma once

#include <string>
#include <vector>

#include "audio.h"
#include "score.h"

namespace bake::sound {

/// Notes for one General MIDI instrument.
struct Part {
    int program = 0;
    std::vector<Note> notes;
};

/// The General MIDI program, counted from 0, of an instrument's name. Throws `std::runtime_error`.
int findProgram(const std::string& instrument);

/// Plays the part, without any room, until its last note has died away.
Audio perform(const Part& part);

}  // namespace bake::sound
