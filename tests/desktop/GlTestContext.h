#pragma once
// A hidden offscreen SDL window with an OpenGL 3.3 core context and an ImGui context on its
// SDL and OpenGL3 backends, for tests that draw a frame and look at its pixels. Where no
// offscreen GL can be made the test is skipped with SDL's reason.
//
//     TEST_F(GlTest, X) { beginFrame(); ...draw...; Pixels p = endFrame(); p.at(10, 10) }

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "desktop/CanvasTransform.h"

namespace nextstop::gltest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Rgba& c) {
        return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    }
};

// What endFrame() clears to.
inline constexpr Rgba kClear{0, 0, 255, 255};

// Rows top to bottom.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // At a point of the reference canvas.
    Rgba atCanvas(const CanvasTransform& canvas, Vector2 point) const {
        const Vector2 w = canvas.toWindow(point);
        return at(static_cast<int>(w.x), static_cast<int>(w.y));
    }
};

class GlTest : public ::testing::Test {
protected:
    // Half the reference canvas, so every test also sees the canvas scaled.
    static constexpr int kWidth = 640, kHeight = 360;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        videoUp_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) GTEST_SKIP() << "no OpenGL 3.3 core context: " << SDL_GetError();
        SDL_GL_MakeCurrent(window_, context_);
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui_ImplSDL2_InitForOpenGL(window_, context_);
        ImGui_ImplOpenGL3_Init("#version 330");
        imguiUp_ = true;
    }

    void TearDown() override {
        if (imguiUp_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    CanvasTransform canvas() const { return CanvasTransform::expand(kWidth, kHeight); }

    void beginFrame() {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
    }

    // Clears to kClear, draws what ImGui was given this frame and reads it back.
    Pixels endFrame() {
        ImGui::Render();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(kClear.r / 255.f, kClear.g / 255.f, kClear.b / 255.f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        Pixels p{kWidth, kHeight, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4)};
        std::vector<uint8_t> bottomUp(p.rgba.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        const size_t row = static_cast<size_t>(kWidth) * 4;
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&bottomUp[(kHeight - 1 - y) * row], row, &p.rgba[y * row]);
        return p;
    }

private:
    bool videoUp_ = false;
    bool imguiUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace nextstop::gltest
