#pragma once
// The display and the controllers as SDL sees them, for the options.

#include "platform/Services.h"

namespace nextstop {

class SdlDisplay final : public Display {
public:
    // The modes of the first display, each size once, largest first; none once SDL's video
    // is gone.
    std::vector<WindowMode> windowSizes() const override;
    std::vector<std::string> controllers() const override;
};

}  // namespace nextstop
