#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"

struct SDL_Texture;

namespace engine {

class Node;

/// A picture file made ready for the graphics card: decoded, premultiplied, its transparent margins found.
struct DecodedPicture {
    Image image;
    PixelBox ink;
    bool opaque = false;
};

/// A picture that can be drawn: premultiplied, on the graphics card.
class Texture {
public:
    enum class Alpha { Straight, Premultiplied };

    /// A resource. It is decoded when it is first drawn, so hidden pictures cost nothing.
    Texture(std::string file, Size size);
    explicit Texture(const Image& image, Alpha alpha = Alpha::Straight);
    /// A transparent texture that can be drawn into.
    Texture(int width, int height);

    Size size() const { return size_; }
    /// The resource that it shows; empty for any other texture.
    const std::string& file() const { return file_; }
    /// Takes over a box of the image that it was made from, after that was painted on.
    void update(const Image& image, PixelBox box);

private:
    friend class Renderer;
    friend class TextureCache;
    struct Destroy {
        void operator()(SDL_Texture* texture) const;
    };
    using Handle = std::unique_ptr<SDL_Texture, Destroy>;

    static Handle allocate(int width, int height, bool asTarget);
    void loadFile();
    void upload(const Image& image, PixelBox box, Alpha alpha);

    std::string file_;
    /// The picture being decoded on another thread, ready for its first drawing.
    std::future<DecodedPicture> decoding_;
    Size size_;
    bool loaded_ = true;
    bool opaque_ = false;
    /// The part of the picture that is kept: a resource's transparent margins are neither stored nor drawn.
    PixelBox stored_;
    /// At full size, then halved again and again as far as drawing has needed it.
    std::vector<Handle> levels_;
};

class Decoders;

/// The textures of picture resources, shared by everything that shows them.
class TextureCache {
public:
    TextureCache();
    TextureCache(TextureCache&&) noexcept;
    TextureCache& operator=(TextureCache&&) noexcept;
    ~TextureCache();

    /// Null when the picture is missing or broken, which is reported.
    std::shared_ptr<Texture> get(std::string_view name);
    /// Forgets the textures that nothing shows.
    void purge();
    size_t count() const { return textures_.size(); }
    /// Decodes side by side the pictures that the tree is about to draw for the first time, so that a screen
    /// or a list that shows many new pictures at once does not wait for one after another.
    void decodeAhead(const Node& tree);

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::vector<Texture*> shown_;
    /// Started with the first pictures that are decoded side by side.
    std::unique_ptr<Decoders> decoders_;
};

}  // namespace engine
