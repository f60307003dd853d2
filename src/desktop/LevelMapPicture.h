#pragma once
// The career card's picture: a level's plan (LevelMap) without its lettering, made into a
// texture the first time a card shows it, so a player who never sees the card pays nothing.

#include <filesystem>

namespace nextstop {

class LevelMapPicture {
public:
    explicit LevelMapPicture(std::filesystem::path layoutFile) : layoutFile_(std::move(layoutFile)) {}
    ~LevelMapPicture();
    LevelMapPicture(const LevelMapPicture&) = delete;
    LevelMapPicture& operator=(const LevelMapPicture&) = delete;

    // The texture (a GL context must be current); 0 when the layout cannot be read, said once
    // in the log.
    unsigned texture();
    // Width over height of the plan; 1 before the texture is made.
    float aspect() const { return aspect_; }
    // The plan's corners in the texture, 0..1: the picture's title and legend are left out.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;

private:
    std::filesystem::path layoutFile_;
    unsigned texture_ = 0;
    bool tried_ = false;
    float aspect_ = 1;
};

}  // namespace nextstop
