#pragma once
// What an object looks like: one of the built-in shapes, a catalogue material and its own
// tint and glow. The drawing code reads drawColor()/drawEmission(); game code switches
// materials (a lamp going lit) or sets the glow directly.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace nextstop {

// A material of the asset catalogue, held by value. An empty name is "no material".
struct Material {
    std::string name;
    Color color = Color::white();
    Color emission = Color::black();
    // A picture the drawing code lays over the colour, one copy per `tile` metres; "" none.
    std::string texture;
    float tile = 1;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Material&) const = default;
};

inline constexpr char kMaterialWhat[] = "material";
template <>
struct FieldCodec<Material> : NamedAssetCodec<Material, &AssetCatalog::material, kMaterialWhat> {};

class MeshRenderer final : public Component {
public:
    std::string mesh = "box";  // box, cylinder, sphere, capsule, plane, road
    Material material;
    Color color = Color::white();     // tint over the material's colour
    Color emission = Color::black();  // glow added to the material's
    EnabledFlag enabled{this};

    // Copies the material (nullptr: none); the tint and glow stay as they are.
    void setMaterial(const Material* m) { material = m ? *m : Material{}; }
    const std::string& materialName() const { return material.name; }

    // The material's colour times the tint; the material's glow plus this one's.
    Color drawColor() const;
    Color drawEmission() const;

    ~MeshRenderer() override;
    void onWorldEnter() override;
    void onWorldLeave() override;

    // The renderers on objects active in hierarchy, of every world, in the order they were
    // made: what there is to draw, kept as renderers come and go rather than searched for.
    static const std::vector<MeshRenderer*>& live();

    static void describe(Describe<MeshRenderer>& d);

private:
    struct Live;
    bool live_ = false;
};

}  // namespace nextstop
