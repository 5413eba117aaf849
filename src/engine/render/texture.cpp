/*
 * Turns picture files and images in memory into textures on the graphics card. The cache reads
 * only as much of a file as it takes to learn the size, and hands out a shared texture that has no
 * pixels yet. loadFile fills it later, by decoding on the spot or by waiting for a result that
 * decodeAhead ordered from the worker threads. Those threads handle bytes and decoded pictures
 * alone; the SDL calls are made by the texture's own methods. Both routes end in upload, which
 * stores premultiplied pixels for the box in stored_.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// The box around all that can be seen, with a margin for the filtering of the smaller levels.
PixelBox inkOf(const Image& image) {
    constexpr int kMargin = 8;
    const auto visible = [](Pixel pixel) { return pixel.a != 0; };
    // The sides start inside out, so the first visible row sets them all. One visible pixel at
    // (20, 3) in a 100 by 100 image gives left 20, right 21, top 3 and bottom 4, and with the
    // margin the box {12, 0, 17, 12}.
    int left = image.width();
    int right = 0;
    int top = image.height();
    int bottom = 0;
    for (int y = 0; y < image.height(); ++y) {
        const std::span row(image.row(y), image.width());
        const auto first = std::find_if(row.begin(), row.end(), visible);
        if (first == row.end()) continue;
        left = std::min(left, static_cast<int>(first - row.begin()));
        // The distance back from the reversed end is the index of the last visible pixel plus one,
        // so right is exclusive, as bottom is.
        right =
            std::max(right, static_cast<int>(row.rend() - std::find_if(row.rbegin(), row.rend(), visible)));
        top = std::min(top, y);
        bottom = y + 1;
    }
    // No row had anything visible: the empty box makes upload return before it allocates a
    // texture.
    if (bottom == 0) return {};
    left = std::max(0, left - kMargin);
    top = std::max(0, top - kMargin);
    return {left, top, std::min(image.width(), right + kMargin) - left,
            std::min(image.height(), bottom + kMargin) - top};
}

Pixel premultiplied(Pixel pixel) {
    const auto times = [&](int channel) {
        // Adding 127 rounds to the nearest value instead of down: 200 at alpha 128 gives 25727 /
        // 255 = 100, and 255 at alpha 128 gives exactly 128.
        return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
    };
    if (pixel.a == 255) return pixel;
    if (pixel.a == 0) return {};
    return {times(pixel.r), times(pixel.g), times(pixel.b), pixel.a};
}

// Touches neither SDL nor the engine, because it also runs on the decoder threads. An opaque
// picture skips the multiplication, which would leave it unchanged.
DecodedPicture decodeForCard(std::string_view bytes) {
    DecodedPicture picture{.image = Image::decode(bytes)};
    Image& image = picture.image;
    picture.opaque = std::ranges::all_of(image.pixels(), [](Pixel pixel) { return pixel.a == 255; });
    picture.ink = inkOf(image);
    if (!picture.opaque) {
        for (Pixel& pixel : image.pixels()) pixel = premultiplied(pixel);
    }
    return picture;
}

}  // namespace

/// A few threads that decode pictures, in the order in which they were asked for.
class Decoders {
public:
    Decoders() {
        const unsigned cores = std::thread::hardware_concurrency();
        // Leaves one core for the caller: 8 cores give 4 threads, 2 give 1. hardware_concurrency
        // may return 0 when it does not know, which also gives 1.
        const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1, 1U, 4U);
        for (unsigned index = 0; index < count; ++index) threads_.emplace_back([this] { work(); });
    }
    Decoders(const Decoders&) = delete;
    Decoders& operator=(const Decoders&) = delete;
    /// What is still waiting is dropped; a texture that waits for it then has nothing to show.
    ~Decoders() {
        {
            const std::scoped_lock lock(mutex_);
            // Set under the lock, so that a worker cannot test the condition, miss the wake-up and
            // then sleep for ever. Clearing the jobs breaks their promises, which loadFile catches
            // as a future_error. A job that has already begun is finished before join returns.
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    std::future<DecodedPicture> decode(std::string bytes) {
        std::packaged_task<DecodedPicture()> job([bytes = std::move(bytes)] { return decodeForCard(bytes); });
        // The future has to be taken before the job is moved into the queue.
        std::future<DecodedPicture> result = job.get_future();
        {
            const std::scoped_lock lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
        return result;
    }

private:
    void work() {
        for (;;) {
            std::packaged_task<DecodedPicture()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Run without the lock, so that other workers can fetch jobs meanwhile. An exception
            // from decoding is kept in the future and does not end the thread.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<DecodedPicture()>> jobs_;
    bool stopping_ = false;
    // Declared last, so that the mutex, the queue and the flag exist before the first thread uses
    // them.
    std::vector<std::thread> threads_;
};

// Flushes the renderer first, so that no drawing it has put off can still refer to the texture.
// The current engine and its renderer must therefore outlive every texture handle.
void Texture::Destroy::operator()(SDL_Texture* texture) const {
    Engine::current().renderer().flush();
    SDL_DestroyTexture(texture);
}

Texture::Texture(std::string file, Size size) : file_(std::move(file)), size_(size), loaded_(false) {}

Texture::Texture(const Image& image, Alpha alpha)
    : size_(image.size()), stored_{0, 0, image.width(), image.height()} {
    upload(image, stored_, alpha);
}

Texture::Texture(int width, int height)
    : size_{static_cast<float>(width), static_cast<float>(height)}, stored_{0, 0, width, height} {
    if (Handle handle = allocate(width, height, true)) levels_.push_back(std::move(handle));
    // SDL leaves the pixels of a new target undefined, so an empty drawing pass goes over them
    // before anyone uses the texture.
    Engine::current().renderer().drawInto(*this, {}, [] {});
}

Texture::Handle Texture::allocate(int width, int height, bool asTarget) {
    Handle handle(SDL_CreateTexture(Engine::current().renderer().backend(), SDL_PIXELFORMAT_RGBA32,
                                    asTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width,
                                    height));
    if (handle) SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
    return handle;
}

void Texture::loadFile() {
    // Set before anything can fail, so a broken picture is tried and reported once, not at every
    // drawing.
    loaded_ = true;
    Resources& resources = Engine::current().resources();
    DecodedPicture picture;
    if (!decoding_.valid()) {
        picture = decodeForCard(resources.read(file_).value_or(""));
    } else {
        try {
            // Blocks until the worker is done. It also empties the future, so decoding_ is no
            // longer valid afterwards.
            picture = decoding_.get();
        } catch (const std::future_error&) {
            // The decoders were stopped, as they are when the game ends.
        }
    }
    if (picture.image.empty()) return resources.reportFault(file_, "not a picture");
    opaque_ = picture.opaque;
    stored_ = picture.ink;
    upload(picture.image, stored_, Alpha::Premultiplied);
}

void Texture::update(const Image& image, PixelBox box) {
    // Only for textures made from an image: there stored_ spans the whole picture, while a
    // resource may have been trimmed to its ink.
    if (image.size() == size_ && file_.empty()) upload(image, box, Alpha::Straight);
}

void Texture::upload(const Image& image, PixelBox box, Alpha alpha) {
    if (box.empty()) return;
    if (levels_.empty()) {
        Handle handle = allocate(stored_.width, stored_.height, false);
        if (!handle) return;
        levels_.push_back(std::move(handle));
    }
    // The smaller levels were made from the old pixels, so they are dropped and only the full size
    // is kept.
    levels_.resize(1);
    // The box is in image coordinates but the texture begins at the corner of stored_: with
    // stored_ at (12, 0), image column 12 goes to texture column 0.
    const SDL_Rect place{box.x - stored_.x, box.y - stored_.y, box.width, box.height};
    if (alpha == Alpha::Premultiplied) {
        // The rows are read in place, so the pitch is that of the whole image and not of the box.
        SDL_UpdateTexture(levels_[0].get(), &place, image.row(box.y) + box.x, image.width() * 4);
        return;
    }
    // Straight pixels are converted in a copy of just the box, which leaves the caller's image as
    // it was.
    Image converted(box.width, box.height);
    for (int y = 0; y < box.height; ++y) {
        const Pixel* row = image.row(box.y + y) + box.x;
        std::transform(row, row + box.width, converted.row(y),
                       [](Pixel pixel) { return premultiplied(pixel); });
    }
    SDL_UpdateTexture(levels_[0].get(), &place, converted.row(0), box.width * 4);
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// Decoders type.
TextureCache::TextureCache() = default;
TextureCache::TextureCache(TextureCache&&) noexcept = default;
TextureCache& TextureCache::operator=(TextureCache&&) noexcept = default;
TextureCache::~TextureCache() = default;

void TextureCache::decodeAhead(const Node& tree) {
    // Pointers from the last call may be stale, since purge can have freed their textures; they
    // are dropped unread.
    shown_.clear();
    tree.gatherPictures(shown_);
    std::erase_if(shown_, [](const Texture* texture) {
        return texture->loaded_ || texture->decoding_.valid() || texture->file_.empty();
    });
    // One picture alone is decoded where it is drawn.
    if (shown_.size() < 2) return;
    if (!decoders_) decoders_ = std::make_unique<Decoders>();
    // Pictures decoded ahead wait in memory for their turn: a couple of megabytes of them go ahead, and the
    // rest are decoded where they are drawn.
    constexpr double kMostBytesAhead = 2 << 20;
    Resources& resources = Engine::current().resources();
    double bytes = 0;
    for (Texture* texture : shown_) {
        // A texture shown by several nodes is in the list several times, and must be ordered and
        // counted once.
        if (texture->decoding_.valid()) continue;
        bytes += static_cast<double>(texture->size_.width * texture->size_.height) * sizeof(Pixel);
        // Three pictures of 512 by 512 take 1 MiB each: the first two reach the limit exactly and
        // go ahead, the third ends the loop. Smaller ones after it are not tried.
        if (bytes > kMostBytesAhead) break;
        texture->decoding_ = decoders_->decode(resources.read(texture->file_).value_or(""));
    }
}

std::shared_ptr<Texture> TextureCache::get(std::string_view name) {
    constexpr size_t kHeaderBytes = 1024;
    if (const auto known = textures_.find(name); known != textures_.end()) return known->second;
    Resources& resources = Engine::current().resources();
    // Creates the entry before the file is known to be good. A failure leaves it null, so later
    // calls return null without reading or reporting again until purge removes it.
    auto& texture = textures_[std::string(name)];
    // A PNG states its size at the start; a JPEG may come to its header only after a long preamble.
    const auto start = resources.read(name, kHeaderBytes);
    auto size = Image::statedSize(start.value_or(""));
    // A shorter start was the whole file, so reading it again could tell nothing new.
    if (!size && start && start->size() == kHeaderBytes)
        size = Image::statedSize(resources.read(name).value_or(""));
    if (size) {
        texture = std::make_shared<Texture>(std::string(name), *size);
    } else {
        resources.reportFault(name, "not a picture");
    }
    return texture;
}

void TextureCache::purge() {
    // A count of 1 is the cache's own reference. Null entries count 0 and go too, which lets a
    // failed picture be tried again.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

}  // namespace engine
