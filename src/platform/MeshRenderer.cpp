#include "platform/MeshRenderer.h"

#include <algorithm>

#include "platform/AssetCatalog.h"

namespace nextstop {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh);
    d.field("material", &MeshRenderer::material);
    d.field("color", &MeshRenderer::color);
    d.field("emission", &MeshRenderer::emission);
    d.field("enabled", &MeshRenderer::enabled);
}

Color MeshRenderer::drawColor() const {
    Color base = material ? material.color : Color::white();
    return {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
}

Color MeshRenderer::drawEmission() const {
    Color base = material ? material.emission : Color::black();
    // Not clamped: a glow above 1 is the drawing code's to tone down.
    return {base.r + emission.r, base.g + emission.g, base.b + emission.b, std::max(base.a, emission.a)};
}

}  // namespace nextstop
