#pragma once
// The front-end fixture (tests/fixtures/frontend): TruckSelection holds every menu panel,
// the showroom and the music player; Level1 holds a LanguageFCUK with its eleven texts; the
// other level scenes, FreeMode and Street are empty.

#include <optional>

#include "frontend/MainMenu.h"
#include "platform/Button.h"
#include "support/SceneFolderFixture.h"

namespace nextstop::testing {

// Values a yes/no key may hold: only exactly 1 counts as set.
inline const auto kSavedKeyValues = ::testing::Values(std::nullopt, std::optional<int>(0), std::optional<int>(1),
                                                      std::optional<int>(2), std::optional<int>(-1));
inline std::string savedKeyName(const ::testing::TestParamInfo<std::optional<int>>& info) {
    if (!info.param) return "Absent";
    int v = *info.param;
    return v < 0 ? "Minus" + std::to_string(-v) : "Saved" + std::to_string(v);
}

class FrontEndFixture : public SceneFolderFixture {
protected:
    FrontEndFixture() : SceneFolderFixture("frontend") {}

    void load(const std::string& scene = "TruckSelection", int frames = 1) { SceneFolderFixture::load(scene, frames); }

    // The front end as the player first sees it: the opening loading screen is over and
    // what it asked of the services is cleared.
    void enterFrontEnd() {
        load();
        runSeconds(MainMenu::kOpeningSeconds + 0.1);
        ads();
        events();
    }
    // Presses a button as the player would; it must take the press.
    void press(const std::string& button) {
        ASSERT_TRUE(object(button).GetComponent<Button>()->press()) << button << " did not take the press";
    }
};

}  // namespace nextstop::testing
