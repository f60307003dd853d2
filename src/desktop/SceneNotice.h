#pragma once
// Tells the player why a scene they asked for did not open, for a moment near the top of the
// screen while the running scene goes on: one coming soon, or one that could not be loaded,
// with the file and the problem, wrapped to fit the screen. Each refusal the world counts
// shows afresh; a failure stays longer, there being more to read.

#include <cstdint>
#include <string>

namespace nextstop {

class FontAtlas;
class World;
struct CanvasTransform;

class SceneNotice {
public:
    static constexpr float kComingSoonSeconds = 2.5f;
    static constexpr float kFailureSeconds = 8.f;
    static constexpr float kPixels = 30.f;      // canvas pixels
    static constexpr float kWrapWidth = 1100.f;  // canvas pixels, the canvas being 1280 wide

    // Before the atlas is rebuilt: a new notice's characters join it.
    void advance(const World& world, FontAtlas& fonts, float dt);
    // Between ImGui::NewFrame and ImGui::Render, over everything else.
    void draw(const FontAtlas& fonts, const CanvasTransform& canvas) const;

    bool showing() const { return left_ > 0; }
    const std::string& text() const { return text_; }

private:
    void show(std::string text, bool failure, FontAtlas& fonts);

    uint64_t comingSoonSeen_ = 0;
    uint64_t failuresSeen_ = 0;
    float left_ = 0;
    bool failure_ = false;
    std::string text_;
};

}  // namespace nextstop
