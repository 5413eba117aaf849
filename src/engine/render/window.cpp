/*
 * Opens an SDL window with its renderer and turns the events that SDL reports into calls on Input
 * and a few flags. The world keeps the size given in the options: pictureBox fits it, centred and
 * in proportion, into whatever surface the window has, and toWorld reverses that mapping for
 * fingers and the mouse. The constructor either completes or cleans up and throws, so the other
 * methods can count on both the window and the renderer.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/input/input.h"

namespace engine {
namespace {

/// Touch screens number their fingers from 0.
constexpr Input::Finger kMouseFinger = -1;

Size sizeOf(int width, int height) { return {static_cast<float>(width), static_cast<float>(height)}; }

// The largest single factor at which inner still fits into outer: 680 by 1210 into 1360 by 1210
// gives min(2, 1) = 1.
float fit(Size inner, Size outer) {
    const Vec2 factors = inner.scaleTo(outer);
    return std::min(factors.x, factors.y);
}

Size shrunkToDisplay(Size wanted) {
    constexpr int kTitleBar = 48;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
    // Never enlarges. With 1920 by 1080 usable, 1032 rows remain, so 680 by 1210 shrinks by 0.853
    // to about 580 by 1032.
    return wanted * std::min(1.0f, fit(wanted, sizeOf(usable.w, usable.h - kTitleBar)));
}

/// With no display, SDL falls back to drawing where nobody can see it. Only do that when asked to.
bool fellBackToNoDisplay() {
    // Call this only once video is initialised: before that SDL returns null, from which a
    // string_view must not be made.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

Window::Window(const WindowOptions& options)
    : size_(sizeOf(options.width, options.height)), safeTop_(static_cast<float>(options.safeTop)) {
    // The destructor does not run when a constructor throws, so the cleaning up is done here. The
    // reason is already a copy, which SDL's shutdown cannot change.
    const auto fail = [this](const std::string& reason) {
        close();
        throw std::runtime_error(reason);
    };
    // The hints come before SDL_InitSubSystem, since the choice of video driver is made there.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Otherwise SDL would add mouse events to each touch, and one finger would press twice, the
    // second time as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Where Wayland cannot be running, merely trying it prints an error.
    if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    // The override priority is needed to win over an SDL_VIDEODRIVER set in the environment.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(SDL_GetError());
    if (!options.offscreen && fellBackToNoDisplay()) fail("no display was found");

    const Size shown = options.offscreen ? size_ : shrunkToDisplay(size_);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(shown.width), static_cast<int>(shown.height),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) fail(SDL_GetError());
    // Offscreen there is no display to keep pace with, so presenting does not wait for one.
    const Uint32 pacing = options.offscreen ? 0 : SDL_RENDERER_PRESENTVSYNC;
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | pacing);
    if (!renderer_) fail(SDL_GetError());
}

Window::~Window() { close(); }

// Also called from a half-finished constructor, so either pointer may be null. The renderer goes
// before the window that it draws to.
void Window::close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setIcon(const Image& icon) {
    if (icon.empty()) return;
    // The surface borrows the icon's pixels without writing to them. SDL keeps its own copy for
    // the window, so the surface can be freed at once.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(icon.row(0)), icon.width(), icon.height(), 32,
                                           icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Measured in pixels of the drawing surface, which can outnumber the window's own units on a dense
// display. A surface of 1360 by 1210 shows a world of 680 by 1210 unscaled with 340 empty columns
// on each side. Each side is kept at 1 or more, even for a tiny window.
PixelBox Window::pictureBox() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    const Size picture = size_ * fit(size_, sizeOf(width, height));
    const int pictureWidth = std::max(1, static_cast<int>(std::lround(picture.width)));
    const int pictureHeight = std::max(1, static_cast<int>(std::lround(picture.height)));
    return {(width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth, pictureHeight};
}

// In that same surface the fractions (0.5, 0.5) are pixel (680, 605), which is (340, 605) in the
// picture and, with y turned upwards, (340, 605) in the world. Points on the empty borders come
// out beyond the world's edges and are not clamped.
Vec2 Window::toWorld(Vec2 fractions) const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    const PixelBox box = pictureBox();
    const Vec2 inPicture = sizeOf(width, height).at(fractions) - sizeOf(box.x, box.y).at({1, 1});
    const Vec2 fromTop = inPicture * sizeOf(box.width, box.height).scaleTo(size_);
    return {fromTop.x, size_.height - fromTop.y};
}

Vec2 Window::mouseToWorld(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Mouse positions are in window units, not surface pixels, so they become fractions first: x =
    // 170 in a window 680 wide is 0.25.
    return toWorld(sizeOf(width, height).scaleTo(sizeOf(x, y)));
}

void Window::pumpEvents(Input& input, int waitMilliseconds) {
    SDL_Event event;
    // Only the first event is waited for; the loop then drains the queue without blocking.
    if (waitMilliseconds > 0 && SDL_WaitEventTimeout(&event, waitMilliseconds)) handle(event, input);
    while (SDL_PollEvent(&event)) handle(event, input);
}

void Window::handle(const SDL_Event& event, Input& input) {
    // A view into the event's union, meaningful only in the finger cases below. SDL gives finger
    // positions as fractions already, so they go straight to toWorld.
    const SDL_TouchFingerEvent& finger = event.tfinger;
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window.event, input); break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.releaseKey(Key::Back);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.press(kMouseFinger, mouseToWorld(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION: input.move(kMouseFinger, mouseToWorld(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input.release(kMouseFinger);
            break;
        case SDL_FINGERDOWN: input.press(finger.fingerId, toWorld({finger.x, finger.y})); break;
        case SDL_FINGERMOTION: input.move(finger.fingerId, toWorld({finger.x, finger.y})); break;
        case SDL_FINGERUP: input.release(finger.fingerId); break;
        default: break;
    }
}

void Window::handleWindowEvent(int kind, Input& input) {
    switch (kind) {
        // The release may go to another window, so touches under way are cancelled instead of
        // being left pressed.
        case SDL_WINDOWEVENT_FOCUS_LOST: input.cancelTouches(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            input.cancelTouches();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        default: break;
    }
}

void Window::present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
