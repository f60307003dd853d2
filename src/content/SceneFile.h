#pragma once
// Reading one scene file into staged objects, for the scene library, tools and tests.
//
// A scene file is {"objects": [...]}. Each object has an `id` (unique in its file) and
// optionally `name` (defaults to the id), `tag` ("Untagged"), `active` (true), `parent`
// ("#id" of an object earlier or later in the file, or null), `position`, `rotation` (Euler
// degrees) and `scale`, all local to the parent, and `components`: a list of
// {"type": "RegisteredName", field: value...}. References are "#id", "#placement/innerId"
// into a placed prefab, or null.
//
// An object with `prefab` places a copy of DIR/prefabs/NAME.json (same format, one root).
// Its name, tag, active, parent and transform apply to the copy's root; the name defaults to
// the placement's id, and whatever else it leaves out stays as the prefab has it. `overrides` maps inner ids ("" is the root) to
// {name, tag, active, position, rotation, scale, components: {Type: {field: value}}}; the
// component is the first of that type on the inner object, and "#id" in override values
// means an id of the placing file.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/PrefabSource.h"

namespace nextstop {

class World;
class GameObject;

// Appends the file's objects, staged and in file order, to `out`. On any error returns false
// with one message ("Level1.json: object \"hud\": component GuiManager (#0): field ...") and
// leaves `out` and the world untouched.
bool readSceneFile(World& world, const std::filesystem::path& file, const PrefabSource& prefabs,
                   std::vector<std::unique_ptr<GameObject>>& out, std::string& error);

// The same for a document already in memory, called `label` in messages.
bool readSceneJson(World& world, const std::string& label, const nlohmann::json& doc,
                   const PrefabSource& prefabs, std::vector<std::unique_ptr<GameObject>>& out,
                   std::string& error);

}  // namespace nextstop
