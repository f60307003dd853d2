/*
 * Lists the four image fields that files and the console reach by name.
 */
#include "platform/Image.h"

namespace nextstop {

void Image::describe(Describe<Image>& d) {
    d.field("color", &Image::color);
    d.field("fillAmount", &Image::fillAmount);
    d.field("sprite", &Image::sprite);
    d.field("fillMethod", &Image::fillMethod);
}

}  // namespace nextstop
