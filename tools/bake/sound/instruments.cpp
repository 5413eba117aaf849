/*
 * Renders notes as stereo samples through FluidSynth. perform() turns the notes into key events
 * ordered by frame, then by turns records up to the next event and sends it. The length of the
 * recorded audio is the clock, so no other time is kept. Every call makes its own synthesizer, and
 * only the creation of one is guarded by a lock.
 */
#include "instruments.h"

#include <fluidsynth.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "core/errors.h"

namespace bake::sound {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
// Seconds recorded after the last key comes up; anything that still rings then is cut off.
constexpr double kLongestRelease = 2.5;

// Notes take turns on several channels, so that the end of one never stops the next on the same key.
constexpr int kChannels = 8;

/// A key going down or, with no velocity, coming up.
struct KeyEvent {
    int channel = 0;
    int key = 0;
    int velocity = 0;
};

// Events on the same frame keep the order of insertion, so even a note of no length goes down
// before it comes up. The ninth note is the first to use channel 0 again.
std::multimap<std::size_t, KeyEvent> eventsByFrame(const std::vector<Note>& notes) {
    std::multimap<std::size_t, KeyEvent> events;
    int channel = 0;
    for (const Note& note : notes) {
        events.insert({framesIn(note.start), {channel, note.key, note.velocity}});
        events.insert({framesIn(note.start + note.length), {channel, note.key, 0}});
        channel = (channel + 1) % kChannels;
    }
    return events;
}

/// A synthesizer that has unpacked the samples of one instrument only.
class Synthesizer {
public:
    explicit Synthesizer(int program) {
        create();
        const int font = fluid_synth_sfload(synth_.get(), kSoundFont, 0);
        if (font == FLUID_FAILED) fail("cannot load {}", kSoundFont);
        // A note may land on any of the channels, so all must have the same instrument.
        for (int channel = 0; channel < kChannels; ++channel) {
            fluid_synth_program_select(synth_.get(), channel, font, 0, program);
        }
    }

    void send(const KeyEvent& event) {
        // FluidSynth takes a velocity of 0 as the key's release.
        fluid_synth_noteon(synth_.get(), event.channel, event.key, event.velocity);
    }

    // Does nothing if the audio already reaches the frame, as with the later notes of a chord.
    void recordUntil(std::size_t frame, Audio& audio) {
        const std::size_t first = audio.size();
        if (frame <= first) return;
        audio.resize(frame);
        Frame* out = &audio[first];
        // Left and right are written to every second float from 0 and from 1, so Frame must remain
        // exactly two floats.
        fluid_synth_write_float(synth_.get(), static_cast<int>(frame - first), out, 0, 2, out, 1, 2);
    }

private:
    void create() {
        // FluidSynth fills global tables when its first synthesizer is made.
        static std::mutex mutex;
        const std::lock_guard lock(mutex);
        const char* noDrivers[] = {nullptr};
        // An empty list registers no audio driver, as the sound goes only to memory.
        fluid_audio_driver_register(noDrivers);
        settings_.reset(new_fluid_settings());
        fluid_settings_setnum(settings_.get(), "synth.sample-rate", kSampleRate);
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
        // Reverb is added to the whole mix later, in mixDown().
        for (const char* off : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"}) {
            fluid_settings_setint(settings_.get(), off, 0);
        }
        synth_.reset(new_fluid_synth(settings_.get()));
        if (!synth_) fail("cannot start FluidSynth");
    }

    // Declared before the synthesizer so that it is destroyed after it, since the synthesizer uses
    // these settings.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings_{nullptr,
                                                                                  delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth_{nullptr, delete_fluid_synth};
};

}  // namespace

int findProgram(const std::string& instrument) {
    static const std::map<std::string, int> kPrograms = {
        {"piano", 0},     {"celesta", 8},    {"glockenspiel", 9}, {"music-box", 10}, {"vibraphone", 11},
        {"marimba", 12},  {"xylophone", 13}, {"guitar", 24},      {"bass", 32},      {"pizzicato", 45},
        {"harp", 46},     {"timpani", 47},   {"strings", 48},     {"trumpet", 56},   {"horn", 60},
        {"clarinet", 71}, {"flute", 73},     {"ocarina", 79},     {"kalimba", 108},  {"woodblock", 115},
        {"applause", 126}};
    const auto found = kPrograms.find(instrument);
    if (found == kPrograms.end()) fail("unknown instrument '{}'", instrument);
    return found->second;
}

Audio perform(const Part& part) {
    Synthesizer synthesizer(part.program);
    Audio audio;
    for (const auto& [frame, event] : eventsByFrame(part.notes)) {
        synthesizer.recordUntil(frame, audio);
        synthesizer.send(event);
    }
    // Adds 110250 frames after the last event, even if there are no notes.
    synthesizer.recordUntil(audio.size() + framesIn(kLongestRelease), audio);
    return audio;
}

}  // namespace bake::sound
