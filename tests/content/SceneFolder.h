/*
 * Gives a test its own directory with a prefabs folder inside, and deletes it again when the
 * object goes out of scope.
 */
#pragma once
// A fresh folder under the test temp directory, filled with small files by the test.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace nextstop::contenttest {

class SceneFolder {
public:
    SceneFolder() {
        static int counter = 0;
        // Process id and counter keep parallel runs and several folders in one test apart.
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("nextstop-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "prefabs");
    }
    ~SceneFolder() {
        // The error_code form does not throw, which matters inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    SceneFolder(const SceneFolder&) = delete;
    SceneFolder& operator=(const SceneFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = path_ / relative;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path prefabs() const { return path_ / "prefabs"; }

private:
    std::filesystem::path path_;
};

}  // namespace nextstop::contenttest
