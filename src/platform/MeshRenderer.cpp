#include "platform/MeshRenderer.h"

#include <algorithm>

#include "platform/AssetCatalog.h"

namespace nextstop {

// Sorted by creation order. A renderer leaving leaves a hole, found again by its order, so a
// scene's teardown costs a search per renderer and not a shift of the whole list; the holes
// are closed when the list is next read, or once they are half of it.
struct MeshRenderer::Live {
    struct Entry {
        uint64_t order;
        MeshRenderer* renderer;
    };
    std::vector<Entry> entries;
    size_t holes = 0;
    std::vector<MeshRenderer*> renderers;  // the entries without holes, as last read
    bool current = true;

    static Live& get() {
        static Live live;
        return live;
    }

    std::vector<Entry>::iterator find(uint64_t order) {
        return std::lower_bound(entries.begin(), entries.end(), order,
                                [](const Entry& e, uint64_t o) { return e.order < o; });
    }

    void add(MeshRenderer* r) {
        current = false;
        const uint64_t order = r->creationOrder();
        if (entries.empty() || entries.back().order < order) {
            entries.push_back({order, r});
        } else if (auto at = find(order); at != entries.end() && at->order == order) {
            if (!at->renderer) --holes;
            at->renderer = r;  // back into its own hole
        } else {
            entries.insert(at, {order, r});
        }
    }

    void remove(MeshRenderer* r) {
        current = false;
        auto at = find(r->creationOrder());
        if (at == entries.end() || at->renderer != r) return;
        at->renderer = nullptr;
        if (++holes * 2 > entries.size()) closeHoles();
    }

    void closeHoles() {
        std::erase_if(entries, [](const Entry& e) { return e.renderer == nullptr; });
        holes = 0;
    }

    const std::vector<MeshRenderer*>& read() {
        if (current) return renderers;
        if (holes) closeHoles();
        renderers.clear();
        for (const Entry& e : entries) renderers.push_back(e.renderer);
        current = true;
        return renderers;
    }
};

MeshRenderer::~MeshRenderer() {
    if (live_) Live::get().remove(this);
}

void MeshRenderer::onWorldEnter() {
    if (live_) return;
    live_ = true;
    Live::get().add(this);
}

void MeshRenderer::onWorldLeave() {
    if (!live_) return;
    live_ = false;
    Live::get().remove(this);
}

const std::vector<MeshRenderer*>& MeshRenderer::live() { return Live::get().read(); }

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
