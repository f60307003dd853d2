#include "desktop/DesktopGame.h"

#include <cstdio>
#include <iostream>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "console/Console.h"
#include "desktop/AdOverlay.h"
#include "desktop/AudioOutput.h"
#include "desktop/CanvasTransform.h"
#include "desktop/CoverHold.h"
#include "desktop/DevConsole.h"
#include "desktop/FontAtlas.h"
#include "desktop/FramePacer.h"
#include "desktop/GameFolders.h"
#include "desktop/GraphicsQuality.h"
#include "desktop/HouseAds.h"
#include "desktop/InputMapper.h"
#include "desktop/LevelMapPicture.h"
#include "desktop/SceneNotice.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SdlDisplay.h"
#include "desktop/SettingsFollower.h"
#include "desktop/UiCover.h"
#include "desktop/UiPainter.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace nextstop {

namespace {
constexpr float kFixedFrame = 1.f / 60.f;
constexpr int kUnknownRefreshRate = 60;

int failed(const std::string& what) {
    std::cerr << "nextstop: " << what << '\n';
    return 1;
}

// ImGui's context and its two backends, torn down in the reverse order.
class ImGuiSession {
public:
    bool open(const GlWindow& window) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's files
        ImGui::StyleColorsDark();
        sdl_ = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
        gl_ = sdl_ && ImGui_ImplOpenGL3_Init("#version 330 core");
        return gl_;
    }
    ~ImGuiSession() {
        if (gl_) ImGui_ImplOpenGL3_Shutdown();
        if (sdl_) ImGui_ImplSDL2_Shutdown();
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    }

private:
    bool sdl_ = false, gl_ = false;
};

// Frames per second over the last half second, for --show-fps.
class FpsMeter {
public:
    void frame(float dt) {
        time_ += dt;
        ++frames_;
        if (time_ >= 0.5f) {
            fps_ = static_cast<float>(frames_) / time_;
            time_ = 0;
            frames_ = 0;
        }
    }
    float fps() const { return fps_; }

private:
    float time_ = 0, fps_ = 0;
    int frames_ = 0;
};

// The scene's own frame-rate readout, switched on or off with the option; false when it has none.
bool showSceneReadout(World& world, bool on) {
    for (auto& o : world.objects())
        if (o->name == "FpsReadout") {
            o->SetActive(on);
            return true;
        }
    return false;
}

bool isKey(const SDL_Event& e, SDL_Scancode code) {
    return e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == code;
}

bool isKeyEvent(const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT; }

bool isRelease(const SDL_Event& e) {
    return (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) ||
           e.type == SDL_FINGERUP;
}

bool isControllerBack(const SDL_Event& e) {
    return e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_B;
}
}  // namespace

DesktopGame::DesktopGame(World& world, DesktopOptions options) : world_(world), options_(std::move(options)) {}

int DesktopGame::run() {
    if (std::string why = GlWindow::whyNoDisplay(); !why.empty()) return failed(why);
    const bool picture = !options_.screenshotFile.empty();
    WindowOptions windowOptions = options_.window;
    if (picture) windowOptions.hidden = true;

    // The quality saved, else the one chosen for this machine at its first start, once. A
    // picture is no first start: it shows the full look, the same on every machine. The
    // window's samples are fixed when it is made; it takes them on a graphics card only,
    // where the first start chooses High.
    std::vector<std::string> problems;
    const std::optional<GraphicsQuality> saved = graphicsQualitySetting(problems);
    for (const std::string& problem : problems) Log::Warning(problem);
    windowOptions.multisamples = multisamplesFor(saved.value_or(GraphicsQuality::High));

    std::string error;
    GlWindow window;
    if (!window.open(windowOptions, error)) return failed(error);
    const int cores = renderingCores();
    GraphicsQuality quality =
        saved ? *saved : picture ? GraphicsQuality::High : chooseGraphicsQuality(cores, window.renderer());
    if (!saved && !picture) {
        Log::Info(std::string("graphics quality ") + nameOf(quality) + " for " + std::to_string(cores) +
                  " cores drawing with " + window.renderer());
        // A settings file the player broke stays as it is, as on any start.
        if (PlayerSettings::keepsFile())
            PlayerSettings::set("graphicsQuality", nameOf(quality));
        else
            Settings::set("graphicsQuality", nameOf(quality));
    }
    ImGuiSession imgui;
    if (!imgui.open(window)) return failed("cannot set up the interface drawing");
    FontAtlas fonts;
    if (!fonts.init(error)) return failed(error);
    SceneRenderer renderer;
    if (!renderer.init(error)) return failed(error);
    UiPainter painter(fonts);
    AudioOutput audio;
    if (!audio.open(GameFolders::ofThisGame().sounds, error)) Log::Error("no sound: " + error);

    Services& services = world_.services();
    auto ads = std::make_unique<HouseAds>(services.posted);
    HouseAds& houseAds = *ads;
    services.ads = std::move(ads);
    services.display = std::make_unique<SdlDisplay>();
    InputMapper mapper;
    CoverHold hold(world_, houseAds, mapper);
    // The career card shows a later route through the streets of a town: what lies ahead.
    LevelMapPicture levelMap(std::filesystem::path(NEXTSTOP_ASSETS_DIR) / "scenes" / "Level9.layout.json");
    DevConsole console(world_);
    FpsMeter meter;
    SceneNotice sceneNotice;
    // Before the start script, which may change options as a player would.
    bool showFps = options_.showFps;
    SettingsFollower follower({windowOptions.fullscreen, windowOptions.width, windowOptions.height, windowOptions.vsync,
                               options_.maxFps, showFps, quality});

    if (!options_.startScript.empty()) {
        Console script(world_, std::cout, options_.startScript);
        if (script.run() != 0) return failed(script.diagnostic());
    }

    double maxFps = 0;
    const int refresh = window.refreshRate();
    const double displayRate = refresh > 0 ? refresh : kUnknownRefreshRate;
    if (!picture) maxFps = options_.maxFps.value_or(displayRate);
    FramePacer pacer(maxFps);
    // Pictures are never paced, whatever the options say.
    FramePacer unpaced(0);

    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    int frame = 0;
    bool running = true;
    // A level brings its own frame-rate readout; other scenes get the window's. Looked for
    // once per scene loaded, a restart of the same level included.
    uint64_t fpsScene = 0;
    bool sceneReadout = false;
    bool readoutShown = false;
    while (running) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float real = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        // Pictures are of game moments, so their frames are a fixed 1/60 s of game time.
        const float dt = picture ? kFixedFrame : real;

        int windowW = 0, windowH = 0;
        window.windowSize(windowW, windowH);
        const CanvasTransform canvas = CanvasTransform::expand(static_cast<float>(windowW), static_cast<float>(windowH));
        // The interface lays out on the window's own shape, from this frame's events on.
        world_.setCanvasSize(canvas.size);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The backquote opens and closes the console.
            if (isKey(e, SDL_SCANCODE_GRAVE)) {
                console.toggle();
                continue;
            }
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_QUIT) running = false;
            if (isKey(e, SDL_SCANCODE_F11)) window.toggleFullscreen();
            // A covering ad owns the pointer and the presses; a click anywhere, the back key
            // and the controller's B close it once it may close. The console owns the keys
            // while it is open.
            const bool covered = hold.holding();
            if (covered && (isKey(e, SDL_SCANCODE_ESCAPE) || isControllerBack(e))) {
                houseAds.close();
                continue;
            }
            if (covered && isRelease(e)) AdOverlay::release(houseAds);
            if (!hold.reachesGame(e)) continue;
            if (isKeyEvent(e) && console.open()) continue;
            mapper.handle(e, world_.input(), canvas, windowW, windowH);
        }

        follower.frame(window, picture ? unpaced : pacer, displayRate, showFps, quality);
        renderer.setQuality(quality);
        hold.frame(dt);
        audio.update(world_, hold.holding());
        meter.frame(real);
        if (services.quitRequested || console.quitAsked()) running = false;

        sceneNotice.advance(world_, fonts, dt);
        fonts.collect(world_);
        fonts.rebuildIfNeeded();
        int drawW = 0, drawH = 0;
        window.drawableSize(drawW, drawH);
        // A loading screen hides the scene: filling it under the screen was most of such a frame.
        const float pixelsPerUnit = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.f;
        if (uiCoversWindow(world_, canvas, static_cast<float>(windowW), static_cast<float>(windowH), pixelsPerUnit))
            renderer.clear(drawW, drawH);
        else
            renderer.draw(world_, drawW, drawH);

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        const CanvasTransform uiCanvas = CanvasTransform::expand(display.x, display.y);
        painter.draw(world_, uiCanvas);
        AdOverlay::draw(houseAds, uiCanvas, &world_, &levelMap);
        sceneNotice.draw(fonts, uiCanvas);
        if (console.open()) console.draw();
        if ((showFps && world_.sceneLoads() != fpsScene) || showFps != readoutShown) {
            fpsScene = world_.sceneLoads();
            sceneReadout = showSceneReadout(world_, showFps);
            readoutShown = showFps;
        }
        if (showFps && !sceneReadout) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f fps", meter.fps());
            ImGui::GetForegroundDrawList()->AddText({8, ImGui::GetIO().DisplaySize.y - 28}, IM_COL32(255, 255, 255, 255), text);
        }
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

        if (picture && ++frame >= options_.screenshotFrames) {
            if (!writePng(options_.screenshotFile, window.readPixels(), error)) return failed(error);
            running = false;
        }
        window.swap();
        if (!picture && options_.frames > 0 && ++frame >= options_.frames) running = false;
        if (running) pacer.wait();
    }
    return 0;
}

}  // namespace nextstop
