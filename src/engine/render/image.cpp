#include "engine/render/image.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

// The JPEG headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/files/safe_file.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

static_assert(sizeof(Pixel) == 4, "rows are handed to the decoders as bytes");

Surface own(SDL_Surface* surface) { return {surface, &SDL_FreeSurface}; }

bool isPng(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

bool isJpeg(std::string_view bytes) { return bytes.starts_with("\xff\xd8"); }

bool fits(Size size, int mostSide) {
    const auto most = static_cast<float>(std::min(mostSide, Image::kMostSide));
    return !size.empty() && size.width <= most && size.height <= most;
}

Size sizeOf(unsigned width, unsigned height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

// PNG

size_t bigEndian(std::string_view bytes, size_t at) {
    size_t number = 0;
    for (const char byte : bytes.substr(at, 4)) number = number << 8U | static_cast<unsigned char>(byte);
    return number;
}

/// A real PNG has some dozens of chunks, or some thousands when its pixels are split finely. Each costs
/// libpng a little, however empty, and a file of a few megabytes can hold hundreds of thousands.
constexpr size_t kMostPngChunks = 1 << 14;

/// Whether the file holds more chunks than that, walking their lengths only. Whatever is broken is left for
/// libpng to find.
bool hasTooManyChunks(std::string_view png) {
    constexpr size_t kSignature = 8;
    constexpr size_t kFraming = 12;  // length, type and checksum
    size_t chunks = 0;
    for (size_t at = kSignature; at + kFraming <= png.size() && chunks <= kMostPngChunks; ++chunks) {
        const size_t length = kFraming + bigEndian(png, at);
        if (length > png.size() - at) break;
        at += length;
    }
    return chunks > kMostPngChunks;
}

// libpng reports a fault as libjpeg does, by calling back, and the same rules hold for the steps that call
// it; see JPEG below. Its push reader is the one used: both of its other readers go on after the last row and
// inflate whatever the compressed data still holds, gigabytes from a file of a few megabytes. This one is
// handed the file a piece at a time, and no more once the last row is in. Its header callback checks the
// size and pauses it, so that the picture is allocated between two steps, outside any callback.

/// How much of the file libpng is handed at a time: after the last row it reads the rest of a piece, but
/// inflates hardly any of it.
constexpr size_t kPngPiece = 64 << 10;
/// libpng keeps the ancillary chunks that it understands, such as a colour profile, and inflates some. Those
/// of a real picture come nowhere near these bounds on their size and number.
constexpr png_alloc_size_t kMostPngChunkBytes = 1 << 20;
constexpr png_uint_32 kMostPngChunksKept = 32;
/// The chunks that can change a pixel, besides those that libpng always reads. The rest are skipped unread,
/// text among them, which libpng would otherwise inflate whole.
constexpr png_byte kPixelChunks[] = "bKGD\0cHRM\0gAMA\0iCCP\0sBIT\0sRGB";

/// Everything libpng needs for one picture, and what its callbacks leave for us.
struct PngState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::jmp_buf jump{};
    std::string_view bytes;  // the file as libpng reads it
    size_t handedOver = 0;
    size_t unread = 0;  // of what it had been handed when its header callback paused it
    int mostSide = 0;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool sized = false;
    int lastPass = 0;
    Image* image = nullptr;  // what the rows go into, once it is allocated
    bool lastRowRead = false;
    char fault[128] = "";
};

PngState& stateOf(png_structp png) { return *static_cast<PngState*>(png_get_error_ptr(png)); }

[[noreturn]] void onPngFault(png_structp png, png_const_charp why) {
    PngState& state = stateOf(png);
    std::snprintf(state.fault, sizeof state.fault, "%s", why);
    std::longjmp(state.jump, 1);
}

/// libpng warns of what it can read past, as a damaged JPEG does; nobody is shown it.
void onPngWarning(png_structp /*png*/, png_const_charp /*what*/) {}

/// Straight RGBA of 8 bits, as libpng's simplified reader gives it, so that every picture keeps its pixels.
/// That reader takes a file that states no gamma to be in sRGB, or linear when its samples have 16 bits, and
/// brings each to sRGB.
void toStraightRgba(png_structp png, png_infop info) {
    const int colours = png_get_color_type(png, info);
    const bool deep = png_get_bit_depth(png, info) == 16;
    png_set_expand(png);  // palettes, depths under 8 and transparency chunks
    if ((colours & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, deep ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    if (deep) png_set_scale_16(png);
    const bool transparent =
        (colours & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (!transparent) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
}

/// Comes once the chunks before the pixels are read.
void onPngHeader(png_structp png, png_infop info) {
    PngState& state = stateOf(png);
    state.width = png_get_image_width(png, info);
    state.height = png_get_image_height(png, info);
    if (!fits(sizeOf(state.width, state.height), state.mostSide)) png_error(png, "too large");
    toStraightRgba(png, info);
    state.lastPass = png_set_interlace_handling(png) - 1;
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != state.width * sizeof(Pixel)) png_error(png, "unexpected output");
    state.sized = true;
    state.unread = png_process_data_pause(png, 0);
}

/// Comes for every row of every pass, in order. A row that the pass leaves as it was comes as null.
void onPngRow(png_structp png, png_bytep row, png_uint_32 fromTop, int pass) {
    PngState& state = stateOf(png);
    if (state.image == nullptr) png_error(png, "rows before the size");
    png_progressive_combine_row(png, reinterpret_cast<png_bytep>(state.image->row(static_cast<int>(fromTop))),
                                row);
    if (pass == state.lastPass && fromTop + 1 == state.height) state.lastRowRead = true;
}

class PngFile {
public:
    PngFile(std::string_view bytes, const DecodeLimits& limits) {
        state_.bytes = bytes;
        state_.mostSide = std::min(limits.mostSide, Image::kMostSide);
        if (hasTooManyChunks(bytes)) std::snprintf(state_.fault, sizeof state_.fault, "too many chunks");
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;
    /// Nothing to free when the library never started.
    ~PngFile() { png_destroy_read_struct(&state_.png, &state_.info, nullptr); }

    std::optional<Size> size() {
        if (state_.fault[0] != '\0' || !readHeader(state_)) return {};
        return sizeOf(state_.width, state_.height);
    }

    /// After size(). Straight into the image: a copy of a whole room costs as much as decoding it.
    Image pixels() {
        Image image(static_cast<int>(state_.width), static_cast<int>(state_.height));
        state_.image = &image;
        if (!readRows(state_)) return {};
        return image;
    }

    void report() const {
        if (state_.fault[0] != '\0') log::debug("a PNG is refused: {}", state_.fault);
    }

private:
    /// Up to the first of the pixels.
    static bool readHeader(PngState& state) {
        if (setjmp(state.jump) != 0) return false;
        state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onPngFault, onPngWarning);
        png_structp png = state.png;
        if (png == nullptr) return false;
        state.info = png_create_info_struct(png);
        if (state.info == nullptr) return false;
        png_set_benign_errors(png, 1);
        png_set_user_limits(png, state.mostSide, state.mostSide);
        png_set_chunk_malloc_max(png, kMostPngChunkBytes);
        png_set_chunk_cache_max(png, kMostPngChunksKept);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kPixelChunks, sizeof kPixelChunks / 5);
        png_set_progressive_read_fn(png, nullptr, onPngHeader, onPngRow, nullptr);
        hand(state, state.bytes.size());
        if (!state.sized) return false;
        state.handedOver -= state.unread;
        return true;
    }

    static bool readRows(PngState& state) {
        if (setjmp(state.jump) != 0) return false;
        while (!state.lastRowRead && state.handedOver < state.bytes.size()) {
            hand(state, std::min(kPngPiece, state.bytes.size() - state.handedOver));
        }
        return state.lastRowRead;
    }

    static void hand(PngState& state, size_t length) {
        auto* piece = reinterpret_cast<png_bytep>(const_cast<char*>(state.bytes.data() + state.handedOver));
        state.handedOver += length;
        png_process_data(state.png, state.info, piece, length);
    }

    PngState state_;
};

Image decodePng(std::string_view bytes, const DecodeLimits& limits) {
    PngFile file(bytes, limits);
    const auto size = file.size();
    Image image = size ? file.pixels() : Image();
    file.report();
    return image;
}

// JPEG
//
// libjpeg reports a fault by calling back, and the callback must not return. It jumps back to the setjmp in
// the step that called the library. Only plain C state lies between the two: the steps keep no object with
// a destructor, and read no local after the jump. The JpegFile itself belongs to the caller of the steps,
// which the jump never leaves.

/// Everything libjpeg needs for one picture, and what its callbacks leave for us.
struct JpegState {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    int mostScans = 0;
    char fault[JMSG_LENGTH_MAX] = "";
    char firstWarning[JMSG_LENGTH_MAX] = "";
};

JpegState& stateOf(j_common_ptr info) { return *static_cast<JpegState*>(info->client_data); }

[[noreturn]] void giveUp(JpegState& state, const char* why) {
    std::snprintf(state.fault, sizeof state.fault, "%s", why);
    std::longjmp(state.jump, 1);
}

[[noreturn]] void onJpegFault(j_common_ptr info) {
    JpegState& state = stateOf(info);
    (*info->err->format_message)(info, state.fault);
    std::longjmp(state.jump, 1);
}

/// Warnings are kept rather than printed. A file whose data runs out before the last row is broken, as a cut
/// PNG is: libjpeg would fill the rest with grey. Its data runs out at the end of the file, or at a marker in
/// the middle of a scan, such as the end-of-image marker after a cut.
void onJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) onJpegFault(info);
    JpegState& state = stateOf(info);
    if (info->err->num_warnings++ == 0) (*info->err->format_message)(info, state.firstWarning);
}

/// Called between every row and every scan. Each scan costs about as much as the whole picture, whatever
/// few bytes it takes, so their count bounds the work. Any other segment, however many, costs libjpeg no
/// more than its bytes.
void onJpegProgress(j_common_ptr info) {
    JpegState& state = stateOf(info);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > state.mostScans) {
        giveUp(state, "too many scans");
    }
}

class JpegFile {
public:
    JpegFile(std::string_view bytes, const DecodeLimits& limits) : bytes_(bytes) {
        state_.info.client_data = &state_;
        state_.info.err = jpeg_std_error(&state_.errors);
        state_.errors.error_exit = onJpegFault;
        state_.errors.emit_message = onJpegMessage;
        state_.progress.progress_monitor = onJpegProgress;
        state_.mostScans = limits.mostScans;
    }
    JpegFile(const JpegFile&) = delete;
    JpegFile& operator=(const JpegFile&) = delete;
    /// Nothing to free when the library never started.
    ~JpegFile() { jpeg_destroy_decompress(&state_.info); }

    std::optional<Size> size() {
        if (!readHeader(state_, bytes_)) return {};
        return sizeOf(state_.info.image_width, state_.info.image_height);
    }

    /// What libjpeg had to say about the file, for the log.
    void report() const {
        if (state_.fault[0] != '\0') log::debug("a JPEG is refused: {}", state_.fault);
        if (state_.firstWarning[0] != '\0') log::debug("a JPEG is damaged: {}", state_.firstWarning);
    }

    /// After size(). Colour, grey and CMYK pictures become RGBA.
    Image pixels() {
        const int components = state_.info.num_components;
        if (components != 1 && components != 3 && components != 4) return {};
        const bool cmyk = components == 4;
        Image image(static_cast<int>(state_.info.image_width), static_cast<int>(state_.info.image_height));
        if (!readRows(state_, image, cmyk ? JCS_CMYK : JCS_EXT_RGBA)) return {};
        if (cmyk) toRgb(image, state_.info.saw_Adobe_marker != 0);
        return image;
    }

private:
    static bool readHeader(JpegState& state, std::string_view bytes) {
        if (setjmp(state.jump) != 0) return false;
        jpeg_create_decompress(&state.info);
        state.info.progress = &state.progress;
        jpeg_mem_src(&state.info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return jpeg_read_header(&state.info, TRUE) == JPEG_HEADER_OK;
    }

    /// The whole of a progressive picture is read in jpeg_start_decompress, scan after scan.
    static bool readRows(JpegState& state, Image& image, J_COLOR_SPACE colours) {
        if (setjmp(state.jump) != 0) return false;
        jpeg_decompress_struct& info = state.info;
        info.out_color_space = colours;
        jpeg_start_decompress(&info);
        if (static_cast<int>(info.output_width) != image.width() ||
            static_cast<int>(info.output_height) != image.height() || info.output_components != 4) {
            giveUp(state, "unexpected output");
        }
        while (info.output_scanline < info.output_height) {
            auto* row = reinterpret_cast<JSAMPROW>(image.row(static_cast<int>(info.output_scanline)));
            if (jpeg_read_scanlines(&info, &row, 1) != 1) giveUp(state, "no more rows");
        }
        return true;
    }

    /// Adobe's programs store CMYK inverted, which is how nearly every such file comes.
    static void toRgb(Image& image, bool inverted) {
        for (Pixel& pixel : image.pixels()) {
            // How much of the paper each ink leaves to be seen.
            const auto paper = [&](std::uint8_t ink) { return inverted ? ink : 255 - ink; };
            const int underBlack = paper(pixel.a);
            const auto channel = [&](std::uint8_t ink) {
                return static_cast<std::uint8_t>((paper(ink) * underBlack + 127) / 255);
            };
            pixel = {channel(pixel.r), channel(pixel.g), channel(pixel.b), 255};
        }
    }

    std::string_view bytes_;
    JpegState state_;
};

Image decodeJpeg(std::string_view bytes, const DecodeLimits& limits) {
    JpegFile file(bytes, limits);
    const auto size = file.size();
    Image image = size && fits(*size, limits.mostSide) ? file.pixels() : Image();
    file.report();
    return image;
}

}  // namespace

Image::Image(int width, int height, Pixel fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

std::optional<Size> Image::statedSize(std::string_view bytes) {
    std::optional<Size> size;
    if (isPng(bytes)) size = PngFile(bytes, {}).size();
    if (isJpeg(bytes)) size = JpegFile(bytes, {}).size();
    if (!size || !fits(*size, kMostSide)) return {};
    return size;
}

Image Image::decode(std::string_view bytes) { return decode(bytes, {}); }

Image Image::decode(std::string_view bytes, const DecodeLimits& limits) {
    if (isPng(bytes)) return decodePng(bytes, limits);
    if (isJpeg(bytes)) return decodeJpeg(bytes, limits);
    return {};
}

Image Image::load(std::string_view name) {
    Resources& resources = Engine::current().resources();
    Image image = decode(resources.read(name).value_or(""));
    if (image.empty()) resources.reportFault(name, "not a picture");
    return image;
}

std::optional<std::string> Image::encodePng() const {
    // The surface only lends the pixels to the encoder.
    const Surface surface = own(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (empty() || !surface) return {};
    // Encoded in memory first: the encoder does not notice a write that fails.
    std::string bytes(pixels_.size() * 5 + 4096, '\0');
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool encoded = IMG_SavePNG_RW(surface.get(), memory, 0) == 0;
    const auto length = SDL_RWtell(memory);
    SDL_RWclose(memory);
    if (!encoded || length < 0) return {};
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::error_code Image::savePngAsNewFile(const std::filesystem::path& path) const {
    const auto bytes = encodePng();
    if (!bytes) return std::make_error_code(std::errc::invalid_argument);
    return writeNewFile(path, *bytes);
}

}  // namespace engine
