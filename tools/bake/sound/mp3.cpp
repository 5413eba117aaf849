/*
 * Encodes a whole sound as MP3 in memory with LAME: open an encoder, encode all frames in one
 * call, flush what it held back, then write the header over the start.
 */
#include "mp3.h"

#include <lame/lame.h>

#include <memory>
#include <mutex>

#include "core/errors.h"

namespace bake::sound {
namespace {

using Encoder = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

Encoder openEncoder() {
    // LAME fills global tables while it starts.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    Encoder encoder(lame_init(), lame_close);
    lame_set_in_samplerate(encoder.get(), kSampleRate);
    lame_set_out_samplerate(encoder.get(), kSampleRate);
    lame_set_VBR(encoder.get(), vbr_default);
    lame_set_VBR_quality(encoder.get(), 2);
    if (lame_init_params(encoder.get()) < 0) fail("cannot start LAME");
    return encoder;
}

// LAME returns a count of bytes, where 0 is normal, or a negative error.
std::size_t bytesWritten(int result) {
    if (result < 0) fail("LAME failed with error {}", result);
    return static_cast<std::size_t>(result);
}

}  // namespace

// Needs at least one frame, since it takes the address of the first.
std::string encodeMp3(const Audio& audio) {
    const Encoder encoder = openEncoder();
    // LAME's worst case is 1.25 bytes a frame plus 7200; the reserve covers that and the flush.
    std::vector<unsigned char> bytes(audio.size() * 5 / 4 + 16384);
    std::size_t size = bytesWritten(lame_encode_buffer_interleaved_ieee_float(
        encoder.get(), &audio.front().left, static_cast<int>(audio.size()), bytes.data(),
        static_cast<int>(bytes.size())));
    size +=
        bytesWritten(lame_encode_flush(encoder.get(), &bytes[size], static_cast<int>(bytes.size() - size)));
    // The encoder left the first frame empty for this header.
    lame_get_lametag_frame(encoder.get(), bytes.data(), size);
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)};
}

}  // namespace bake::sound
