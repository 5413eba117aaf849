#pragma once

#include <memory>
#include <string>

#include "engine/render/image.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Input;

struct WindowOptions {
    std::string title;
    /// The size that the game is laid out for. The window is shrunk to fit the display, and the player may
    /// resize it: the picture is then scaled.
    int width = 680;
    int height = 1210;
    /// Rows at the top that a notch would cover.
    int safeTop = 0;
    /// Draws without a display and never waits for one: for tests and tools.
    bool offscreen = false;
};

/// The window, its drawing surface and the events that arrive at it.
class Window {
public:
    /// Throws `std::runtime_error` with the reason when there is no display or no way to draw.
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void setIcon(const Image& icon);
    /// The size of the game's world, whatever has become of the window.
    Size size() const { return size_; }
    Rect safeArea() const { return {{}, {size_.width, size_.height - safeTop_}}; }
    /// Where in the drawing surface the world is shown.
    PixelBox pictureBox() const;

    /// Hands on the events that have come, after waiting this long for the first.
    void pumpEvents(Input& input, int waitMilliseconds);
    bool isClosed() const { return closed_; }
    bool isMinimised() const { return minimised_; }

    void present();
    SDL_Renderer* backend() const { return renderer_; }

private:
    void handle(const SDL_Event& event, Input& input);
    void handleWindowEvent(int kind, Input& input);
    /// From fractions of the window, y down.
    Vec2 toWorld(Vec2 fractions) const;
    Vec2 mouseToWorld(int x, int y) const;
    void close();

    Size size_;
    float safeTop_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closed_ = false;
    bool minimised_ = false;
};

}  // namespace engine
