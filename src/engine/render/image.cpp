#include "engine/render/image.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <memory>

// The JPEG headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Clock = std::chrono::steady_clock;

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

bool isText(std::string_view chunkType) {
    return chunkType == "tEXt" || chunkType == "zTXt" || chunkType == "iTXt";
}

/// The file without its text chunks. They never change a pixel, and libpng inflates each compressed one
/// whole, up to megabytes, and keeps it until the picture is done: a small hostile file could make it fill
/// gigabytes. Chunks are only dropped here; whatever is broken is left for libpng to find. Points into the
/// bytes when there is nothing to drop, and into `copy` otherwise.
std::string_view withoutText(std::string_view png, std::string& copy) {
    constexpr size_t kSignature = 8;
    constexpr size_t kFraming = 12;  // length, type and checksum
    bool dropped = false;
    size_t at = kSignature;
    for (size_t length = 0; at + kFraming <= png.size(); at += length) {
        length = kFraming + bigEndian(png, at);
        if (length > png.size() - at) break;
        const bool text = isText(png.substr(at + 4, 4));
        if (text && !dropped) copy = png.substr(0, at);
        dropped = dropped || text;
        if (dropped && !text) copy += png.substr(at, length);
    }
    if (!dropped) return png;
    copy += png.substr(at);
    return copy;
}

/// libpng's own reader, which lets go of its state when it is done.
class PngFile {
public:
    explicit PngFile(std::string_view bytes) {
        const std::string_view readable = withoutText(bytes, withoutText_);
        read_ = png_image_begin_read_from_memory(&png_, readable.data(), readable.size()) != 0;
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;
    ~PngFile() { png_image_free(&png_); }

    std::optional<Size> size() const {
        if (!read_) return {};
        return sizeOf(png_.width, png_.height);
    }

    /// Straight into the image: a copy of a whole room costs as much as decoding it.
    Image pixels() {
        Image image(static_cast<int>(png_.width), static_cast<int>(png_.height));
        png_.format = PNG_FORMAT_RGBA;
        if (png_image_finish_read(&png_, nullptr, image.row(0), 0, nullptr) == 0) return {};
        return image;
    }

private:
    std::string withoutText_;  // libpng reads from it until it is done
    png_image png_{.version = PNG_IMAGE_VERSION};
    bool read_ = false;
};

Image decodePng(std::string_view bytes, const DecodeLimits& limits) {
    PngFile file(bytes);
    const auto size = file.size();
    if (!size || !fits(*size, limits.mostSide)) return {};
    return file.pixels();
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
    Clock::time_point deadline{};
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

/// Warnings are kept rather than printed. A file that ends early is broken, as a cut PNG is.
void onJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    if (info->err->msg_code == JWRN_JPEG_EOF) onJpegFault(info);
    JpegState& state = stateOf(info);
    if (info->err->num_warnings++ == 0) (*info->err->format_message)(info, state.firstWarning);
}

/// Called between every row and every scan, which bounds the work however the scans are laid out.
void onJpegProgress(j_common_ptr info) {
    JpegState& state = stateOf(info);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > state.mostScans) {
        giveUp(state, "too many scans");
    }
    if (Clock::now() > state.deadline) giveUp(state, "takes too long to decode");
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
        state_.deadline = Clock::now() + limits.mostTime;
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
    if (isPng(bytes)) size = PngFile(bytes).size();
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

bool Image::savePng(const std::filesystem::path& path) const {
    // The surface only lends the pixels to the encoder.
    const Surface surface = own(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (empty() || !surface) return false;
    // Encoded in memory first: the encoder does not notice a write that fails.
    std::string bytes(pixels_.size() * 5 + 4096, '\0');
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool encoded = IMG_SavePNG_RW(surface.get(), memory, 0) == 0;
    const auto length = SDL_RWtell(memory);
    SDL_RWclose(memory);
    if (!encoded) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), length);
    file.close();
    return file.good();
}

}  // namespace engine
