#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, high-DPI aware, vsync
// on unless asked otherwise. Pictures are read back from the frame being drawn, before the
// swap, so a screenshot shows exactly what the player would see.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Window;

namespace nextstop {

struct WindowOptions {
    int width = 1280, height = 720;  // window size in screen units
    bool fullscreen = false;         // desktop-sized, borderless
    bool vsync = true;
    bool hidden = false;             // for pictures only: never shown on screen
    int multisamples = 0;            // samples a pixel for smooth edges on a graphics card; 0: one
    std::string title = "Next Stop";
};

// Rows top to bottom, 8-bit RGBA.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Why no window can be opened here, or "" when one can: no display server (DISPLAY,
    // WAYLAND_DISPLAY) and no driver that needs none asked for (SDL_VIDEODRIVER=offscreen).
    // The sentence points the player at --headless.
    static std::string whyNoDisplay();

    // Initialises SDL's video (and game controllers), opens the window and makes its context
    // current. False with a message naming what failed. The window, its context and the SDL
    // parts started here go with the GlWindow.
    bool open(const WindowOptions& options, std::string& error);

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    // Drawable size in pixels (larger than the window size on high-DPI screens).
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    // Refresh rate of the display the window is on, in Hz; 0 when the system does not say.
    int refreshRate() const;
    // GL_RENDERER of the context ("llvmpipe (LLVM 15.0.6, 256 bits)", a graphics card's name).
    std::string renderer() const;
    // Samples a pixel the window got: 1 without multisampling, on a software renderer, or where
    // the driver refused it.
    int multisamples() const { return multisamples_; }

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // The size the window has when not fullscreen, in screen units.
    void setSize(int width, int height);
    void setVsync(bool on);

    // The frame drawn so far, before swap().
    Picture readPixels() const;
    void swap();

private:
    // The window and its context, made current; false with the reason in `error`.
    bool make(const WindowOptions& options, int samples, std::string& error);
    void dropWindow();
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool initialisedSdl_ = false;
    bool offscreen_ = false;  // SDL's offscreen video driver: nothing is ever presented
    int multisamples_ = 1;
};

// PNG files of pictures. False with a message on failure.
bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error);
bool readPng(const std::filesystem::path& file, Picture& picture, std::string& error);

}  // namespace nextstop
