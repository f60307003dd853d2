/*
 * Owns one SDL window with its OpenGL 3.3 core context, and reads and writes PNG pictures. open()
 * starts SDL and calls make() once or twice: first for a plain window that reveals the renderer,
 * then perhaps for a multisampled one in its place. dropWindow() leaves SDL running so that make()
 * can start over, while close() also gives SDL back. Drawing and reading need the context current
 * on the calling thread. Pictures are RGBA, four bytes a pixel, top row first.
 */
#include "desktop/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "desktop/GraphicsQuality.h"

namespace nextstop {

namespace {

// SDL counts starts and stops per subsystem, so open() and close() must use the same set.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

// A variable set to an empty string counts as unset.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

GlWindow::~GlWindow() { close(); }

// The context goes before the window it was made for. Clearing both pointers makes a second call
// do nothing.
void GlWindow::dropWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void GlWindow::close() {
    dropWindow();
    if (initialisedSdl_) {
        // Sound may still be running on SDL; only the last one out shuts it down.
        SDL_QuitSubSystem(kSubsystems);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        initialisedSdl_ = false;
    }
}

// An empty answer means there is no objection. It reads only the environment, so it can be asked
// before open() starts SDL.
std::string GlWindow::whyNoDisplay() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
        // Drivers that need no display server (offscreen, dummy, kmsdrm...) are the user's
        // explicit choice; the two that do are checked below.
        if (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0) return "";
    }
    if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return "";
    return "There is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is "
           "set). Run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a screen.";
#else
    return "";
#endif
}

bool GlWindow::open(const WindowOptions& options, std::string& error) {
    if (window_) {
        error = "the window is already open";
        return false;
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Set as soon as SDL has started, so that close() gives it back on every later failure.
    initialisedSdl_ = true;

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before make().
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);  // macOS
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // Plain first: smoothing edges with samples is for a graphics card only, and which
    // renderer draws is known once a context is made. On the CPU (Mesa's llvmpipe) four
    // samples a pixel cost half the frame rate of a level and 32 MiB at 1280x720.
    // Unseen until it is known to stay, so a card's player sees no window come and go.
    WindowOptions plain = options;
    plain.hidden = options.hidden || options.multisamples > 1;
    if (!make(plain, 0, error)) {
        close();
        return false;
    }
    // Asking for the renderer needs the current context that the plain window just supplied.
    // make() then drops that window before building the next.
    if (options.multisamples > 1 && !softwareRenderer(renderer())) {
        // A driver without multisampled windows gets the plain one it has rather than none.
        if (!make(options, options.multisamples, error) && !make(options, 0, error)) {
            close();
            return false;
        }
    } else if (plain.hidden != options.hidden) {
        // Reached when a software renderer keeps the plain window, which was hidden only while the
        // renderer was unknown.
        SDL_ShowWindow(window_);
    }
    // Some drivers cannot change the swap interval; the game then runs at whatever they do.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // The driver may give a different number of samples than was asked for, so the real one is
    // read back. 0 and 1 both mean no multisampling and are stored as 1.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    multisamples_ = samples > 1 ? samples : 1;
    return true;
}

// On failure the window or context may be left behind; the caller must call close(), or make()
// again, which starts by dropping them.
bool GlWindow::make(const WindowOptions& options, int samples, std::string& error) {
    dropWindow();
    // SDL keeps attributes between windows, so both are written every time; otherwise the plain
    // fallback would inherit the samples of the attempt that failed.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = options.fullscreen;

    const char* driver = SDL_GetCurrentVideoDriver();
    // Remembered for swap(), which has to wait for each frame under this driver.
    offscreen_ = driver && std::string_view(driver) == "offscreen";
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        error = std::string("cannot use the OpenGL context: ") + SDL_GetError();
        return false;
    }
    // The version comes as ten times the major number plus the minor, so 3.3 is 33 and 4.6 is 46.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this system offers " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    return true;
}

// The size in pixels, which on a high-density screen can be larger than what windowSize() gives.
// Both report 0 by 0 without a window.
void GlWindow::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::windowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

// 0 means the rate is unknown, either because there is no window or because SDL could not tell.
int GlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

std::string GlWindow::renderer() const {
    const GLubyte* name = window_ ? glGetString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

void GlWindow::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // The flag changes only when SDL succeeds, so it keeps matching the window and a failed switch
    // can be tried again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void GlWindow::setSize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

void GlWindow::setVsync(bool on) {
    if (window_) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// Call after drawing and before swap(), since a swap leaves the back buffer's contents undefined.
// Without a window, or with a zero size, the picture is empty.
Picture GlWindow::readPixels() const {
    Picture picture;
    if (!window_) return picture;
    drawableSize(picture.width, picture.height);
    if (picture.width <= 0 || picture.height <= 0) return {};
    const size_t row = static_cast<size_t>(picture.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(picture.height));

    // The frame may have been drawn through another framebuffer, so the current binding is saved,
    // the window's own is read, and the binding is put back.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
    // Rows must be packed without gaps to fit the buffer. Under an alignment of 8, a picture 3
    // pixels wide would have its 12-byte rows padded to 16 and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));

    picture.rgba.resize(bottomUp.size());
    // OpenGL returns the bottom row first, so rows are copied in reverse: in a picture 3 high, row
    // 0 comes from row 2.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.rgba.data() + row * static_cast<size_t>(y),
                    bottomUp.data() + row * static_cast<size_t>(picture.height - 1 - y), row);
    return picture;
}

void GlWindow::swap() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    // Offscreen, the swap presents nothing and Mesa never retires the frame's buffers: they
    // piled up at several hundred KB a frame until the frame was waited for.
    if (offscreen_) glFinish();
}

bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    // stb is given only the width and height and reads that many pixels, so a shorter buffer would
    // be read past its end.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
        error = "cannot write " + file.string() + ": the picture is empty or its size does not match its pixels";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4)) {
        std::error_code ec;
        // A bare file name has no parent and goes to the current folder, so the missing-folder
        // hint is left out for it.
        bool folder = file.parent_path().empty() || std::filesystem::is_directory(file.parent_path(), ec);
        error = "cannot write " + file.string() + (folder ? "" : ": its folder does not exist");
        return false;
    }
    return true;
}

bool readPng(const std::filesystem::path& file, Picture& picture, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "cannot read " + file.string() + ": no such file";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, which is why the
    // copy below counts 4 bytes a pixel and not `channels`. The pointer frees the pixels on every
    // way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        error = "cannot read " + file.string() + ": " + stbi_failure_reason();
        return false;
    }
    // The picture is changed only after a successful load, so a failed read leaves the caller's
    // old one as it was.
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

}  // namespace nextstop
