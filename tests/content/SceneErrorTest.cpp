/*
 * Feeds faulty scene and prefab files to readSceneFile and compares the error text as a whole. A
 * table of BrokenScene cases drives one parameterised test: the files of a case go into a fresh
 * SceneFolder and are read against a World that already holds one object, and the read has to
 * return false, hand out nothing and leave that world as it was. Two separate tests cover the
 * sprite names an Image field takes and a scene file that does not exist. Since full messages are
 * compared, new wording in the reader or the JSON parser has to be carried over here.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "content/ContentProbes.h"
#include "content/PrefabLibrary.h"
#include "content/SceneFile.h"
#include "content/SceneFolder.h"
#include "platform/Image.h"
#include "platform/World.h"

namespace nextstop::contenttest {
namespace {

// The prefab a case gets when it brings none of its own. Expected texts depend on its inner ids:
// the override cases name "door", while "dor" and "window" are absent, and door has a ContentCrate
// but no ContentMarker, which the missing-component case relies on.
const char* kBus = R"({"objects": [
    {"id": "body", "components": [{"type": "ContentCrate"}]},
    {"id": "door", "parent": "#body", "components": [{"type": "ContentCrate"}]}
]})";

// One broken input and the error it must give. Keep a case to a single flaw: one message is
// expected, and with a second flaw the other one might be reported.
struct BrokenScene {
    // Also the source of the test's name, where spaces and punctuation become underscores, so two
    // titles may not differ in those alone.
    const char* title;
    std::string scene;
    std::map<std::string, std::string> prefabs;  // name -> text; Bus when left empty
    // The complete text, from the scene's file name down to the reason; nothing is matched
    // loosely.
    std::string message;
};

// Wraps a comma-separated list in the outer object that scene and prefab files share. An empty
// list gives {"objects": []}, which the "empty prefab" case uses.
std::string objects(const std::string& list) { return R"({"objects": [)" + list + "]}"; }

// Joins copies of a text end to end; zero times gives an empty string. The long-value cases build
// both the input and the expected cut with it.
std::string repeated(const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// A value no field takes, under the crate's text field.
std::string crateLabel(const std::string& value) {
    // The value goes in as raw JSON, so a list can be passed as it is, but a text would have to
    // bring its own quotes.
    return objects(R"({"id": "hud", "components": [{"type": "ContentCrate", "label": )" + value + "}]}");
}

// Messages read from the outside in: file, object, component, field, reason. An object goes by its
// id, or by its position counted from 0 when the id is missing or unusable, so in "missing id" the
// second object is #1. Components and list elements count from 0 too. An error inside a prefab
// keeps the placement in front: the cycle's text runs through bus0, prefabs/Bus.json, trailer,
// prefabs/Trailer.json and bus before it ends in Bus -> Trailer -> Bus.
std::vector<BrokenScene> brokenScenes() {
    // The numbers behind the limit cases: 2147483648 is 2^31, one more than a signed 32-bit
    // integer holds, and 18446744073709551615 is 2^64 - 1, which would become -1 if cut down to 32
    // bits. Long values are shown in 80 characters: the list of a hundred zeros is 201 long, and
    // the message keeps "[" and 38 times "0,", that is 77, plus three dots. The nested value keeps
    // 77 brackets likewise; its 251 levels and the five around it make 256.
    return {
        {"syntax", "{\n  \"objects\": [\n    {\"id\": \"a\",}\n  ]\n}", {},
         "Level1.json: line 3, column 16: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"not an object", "[]", {}, R"(Level1.json: expected an object {"objects": [...]}, got [])"},
        {"unknown top-level key", R"({"objects": [], "lights": 1})", {}, R"(Level1.json: unknown key "lights")"},
        {"no object list", "{}", {}, R"(Level1.json: missing "objects")"},
        {"object list not a list", R"({"objects": {}})", {}, R"(Level1.json: "objects": expected a list, got {})"},
        {"unknown object key", objects(R"({"id": "hud", "postion": [0, 0, 0]})"), {},
         R"(Level1.json: object "hud": unknown key "postion")"},
        {"missing id", objects(R"({"id": "a"}, {"name": "x"})"), {}, R"(Level1.json: object #1: missing "id")"},
        {"id with a slash", objects(R"({"id": "a/b"})"), {},
         R"(Level1.json: object #0: "id": expected a text without "/" or "#", got "a/b")"},
        {"duplicate id", objects(R"({"id": "a"}, {"id": "b"}, {"id": "a"})"), {},
         R"(Level1.json: object "a": duplicate id)"},
        {"short position", objects(R"({"id": "a", "position": [1, 2]})"), {},
         R"(Level1.json: object "a": "position": expected [x, y, z], got [1,2])"},
        {"active not a flag", objects(R"({"id": "a", "active": 1})"), {},
         R"(Level1.json: object "a": "active": expected true or false, got 1)"},
        {"unknown type", objects(R"({"id": "hud", "components": [{"type": "GuiManagr"}]})"), {},
         R"(Level1.json: object "hud": component GuiManagr (#0): unknown component type)"},
        {"missing type", objects(R"({"id": "hud", "components": [{"label": "x"}]})"), {},
         R"(Level1.json: object "hud": component (#0): missing "type")"},
        {"type that cannot be made", objects(R"({"id": "hud", "components": [{"type": "ContentAbstract"}]})"), {},
         R"(Level1.json: object "hud": component ContentAbstract (#0): this type cannot be made from a file)"},
        {"unknown field", objects(R"({"id": "hud", "components": [{"type": "ContentCrate", "lable": "x"}]})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): unknown field "lable")"},
        {"computed property", objects(R"({"id": "hud", "components": [{"type": "ContentCrate", "heavy": true}]})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): "heavy" is worked out while playing and cannot be set in a file)"},
        {"wrong kind", objects(R"({"id": "hud", "components": [{"type": "ContentMarker"}, {"type": "ContentCrate", "count": "3"}]})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#1): field "count": expected a 32-bit integer, got "3")"},
        {"dangling id in a list",
         objects(R"({"id": "hud", "components": [{"type": "ContentCrate", "targets": ["#bus0", "#bus9"]}]}, {"id": "bus0"})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): field "targets": element 1: no object with id "bus9")"},
        {"reference without #", objects(R"({"id": "hud", "components": [{"type": "ContentCrate", "target": "hud"}]})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): field "target": expected a reference "#id", got "hud")"},
        {"component reference to an object without it",
         objects(R"({"id": "hud", "components": [{"type": "ContentCrate", "partner": "#plain"}]}, {"id": "plain", "name": "Plain"})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): field "partner": object "Plain" has no component of the needed type)"},
        {"unknown method in a binding",
         objects(R"({"id": "button", "components": [{"type": "ContentCaller", "calls": [{"target": "#crate", "method": "Dance"}]}]},
                    {"id": "crate", "components": [{"type": "ContentCrate"}]})"), {},
         R"(Level1.json: object "button": component ContentCaller (#0): field "calls": element 0: object "crate" has no method "Dance")"},
        {"dangling parent", objects(R"({"id": "a", "parent": "#road"})"), {},
         R"(Level1.json: object "a": "parent": no object with id "road")"},
        {"parent loop", objects(R"({"id": "a", "parent": "#b"}, {"id": "b", "parent": "#a"})"), {},
         R"(Level1.json: object "b": "parent": "#a" is this object or inside it)"},
        {"own parent", objects(R"({"id": "a", "parent": "#a"})"), {},
         R"(Level1.json: object "a": "parent": "#a" is this object or inside it)"},
        {"unknown prefab", objects(R"({"id": "bus0", "prefab": "Buss"})"), {},
         R"(Level1.json: object "bus0": unknown prefab "Buss")"},
        {"prefab name leaving the folder", objects(R"({"id": "bus0", "prefab": "../Level1"})"), {},
         R"(Level1.json: object "bus0": unknown prefab "../Level1")"},
        {"components on a placement", objects(R"({"id": "bus0", "prefab": "Bus", "components": []})"), {},
         R"(Level1.json: object "bus0": unknown key "components" for a prefab placement)"},
        {"dangling id inside a placed prefab",
         objects(R"({"id": "bus0", "prefab": "Bus"}, {"id": "hud", "components": [{"type": "ContentCrate", "target": "#bus0/window"}]})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): field "target": no object with id "bus0/window")"},
        {"prefab cycle", objects(R"({"id": "bus0", "prefab": "Bus"})"),
         {{"Bus", objects(R"({"id": "body"}, {"id": "trailer", "prefab": "Trailer", "parent": "#body"})")},
          {"Trailer", objects(R"({"id": "bed"}, {"id": "bus", "prefab": "Bus"})")}},
         R"(Level1.json: object "bus0": prefabs/Bus.json: object "trailer": prefabs/Trailer.json: object "bus": prefab cycle: Bus -> Trailer -> Bus)"},
        {"broken field inside a prefab", objects(R"({"id": "bus0", "prefab": "Bus"})"),
         {{"Bus", objects(R"({"id": "body"}, {"id": "door", "parent": "#body", "components": [{"type": "ContentCrate", "count": true}]})")}},
         R"(Level1.json: object "bus0": prefabs/Bus.json: object "door": component ContentCrate (#0): field "count": expected a 32-bit integer, got true)"},
        {"prefab file syntax", objects(R"({"id": "bus0", "prefab": "Bus"})"), {{"Bus", "{\"objects\": [}"}},
         R"(Level1.json: object "bus0": prefabs/Bus.json: line 1, column 14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal)"},
        {"prefab with two roots", objects(R"({"id": "bus0", "prefab": "Bus"})"), {{"Bus", objects(R"({"id": "a"}, {"id": "b"})")}},
         R"(Level1.json: object "bus0": prefabs/Bus.json: object "b": a second object without a parent (the prefab's root is "a"))"},
        {"empty prefab", objects(R"({"id": "bus0", "prefab": "Bus"})"), {{"Bus", objects("")}},
         R"(Level1.json: object "bus0": prefabs/Bus.json: a prefab needs a root object)"},
        {"override of an unknown inner id", objects(R"({"id": "bus0", "prefab": "Bus", "overrides": {"dor": {"active": false}}})"), {},
         R"(Level1.json: object "bus0": overrides "dor": no object with this id in prefab "Bus")"},
        {"unknown key in an override", objects(R"({"id": "bus0", "prefab": "Bus", "overrides": {"door": {"colour": 1}}})"), {},
         R"(Level1.json: object "bus0": overrides "door": unknown key "colour")"},
        {"override of a missing component",
         objects(R"({"id": "bus0", "prefab": "Bus", "overrides": {"door": {"components": {"ContentMarker": {"note": "x"}}}}})"), {},
         R"(Level1.json: object "bus0": overrides "door": component ContentMarker: the object has no component of this type)"},
        {"override of an unknown type",
         objects(R"({"id": "bus0", "prefab": "Bus", "overrides": {"door": {"components": {"Animaton": {}}}}})"), {},
         R"(Level1.json: object "bus0": overrides "door": component Animaton: unknown component type)"},
        {"override field of the wrong kind",
         objects(R"({"id": "bus0", "prefab": "Bus", "overrides": {"door": {"components": {"ContentCrate": {"label": 5}}}}})"), {},
         R"(Level1.json: object "bus0": overrides "door": component ContentCrate: field "label": expected a text, got 5)"},
        {"integer wrapping to -1", objects(R"({"id": "hud", "components": [{"type": "ContentCrate", "count": 18446744073709551615}]})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): field "count": expected a 32-bit integer, got 18446744073709551615)"},
        {"integer just past the range", objects(R"({"id": "hud", "components": [{"type": "ContentCrate", "count": 2147483648}]})"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): field "count": expected a 32-bit integer, got 2147483648)"},
        {"long value shown short", crateLabel("[" + repeated("0,", 99) + "0]"), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): field "label": expected a text, got )" +
             ("[" + repeated("0,", 38)) + "..."},
        // Five levels up to the field, so the value takes the rest a file may nest.
        {"deepest value shown short", crateLabel(repeated("[", 251) + repeated("]", 251)), {},
         R"(Level1.json: object "hud": component ContentCrate (#0): field "label": expected a text, got )" +
             repeated("[", 77) + "..."},
        {"number out of range in a prefab", objects(R"({"id": "bus0", "prefab": "Bus"})"),
         {{"Bus", objects(R"({"id": "body", "scale": [1, 1e999, 1]})")}},
         R"(Level1.json: object "bus0": prefabs/Bus.json: number out of range: 1e999)"},
        {"override pointing nowhere in the scene",
         objects(R"({"id": "bus0", "prefab": "Bus", "overrides": {"": {"components": {"ContentCrate": {"target": "#nowhere"}}}}})"), {},
         R"(Level1.json: object "bus0": overrides "": component ContentCrate: field "target": no object with id "nowhere")"},
    };
}

// GoogleTest finds this overload through the namespace of BrokenScene, so it has to stay there.
// Without it a failing case would be printed as raw bytes instead of its title.
void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.title; }

class SceneErrorTest : public ::testing::TestWithParam<BrokenScene> {};

// The checks on out and the world matter for cases whose first objects are fine: in "duplicate id"
// the objects a and b are valid, yet the repeated a fails the file as a whole and neither may be
// handed out.
TEST_P(SceneErrorTest, FailsWholeWithOneMessageAndLeavesTheWorldAlone) {
    // Has to come before the read: the cases expect the probe types to be known, and an
    // unregistered name would give "unknown component type" in place of the expected text.
    registerProbes();
    const BrokenScene& c = GetParam();
    SceneFolder folder;
    // A case without prefabs still has a Bus in the folder, so "unknown prefab" is about the name
    // Buss and not about an empty folder. A case with its own prefabs gets just those.
    if (c.prefabs.empty()) folder.write("prefabs/Bus.json", kBus);
    for (auto& [name, text] : c.prefabs) folder.write("prefabs/" + name + ".json", text);

    // The object already in the world is the witness: the object count and its address are
    // compared after the failed read.
    World world;
    GameObject* keeper = world.CreateGameObject("keeper");
    std::vector<std::unique_ptr<GameObject>> out;
    std::string error;
    // write() returns the path of the file it made, so the scene is on disk before the reader is
    // entered.
    EXPECT_FALSE(readSceneFile(world, folder.write("Level1.json", c.scene), PrefabLibrary(folder.prefabs()),
                               out, error));
    EXPECT_EQ(error, c.message);
    EXPECT_TRUE(out.empty());
    // Stops the test on a wrong count, since the next line indexes the list.
    ASSERT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(world.objects()[0].get(), keeper);
}

// ValuesIn copies the cases while the tests are being registered, so the temporary vector may go
// away afterwards.
INSTANTIATE_TEST_SUITE_P(Cases, SceneErrorTest, ::testing::ValuesIn(brokenScenes()),
                         [](const ::testing::TestParamInfo<BrokenScene>& info) {
                             // GoogleTest takes letters, digits and underscores in these names and
                             // needs them unique within the suite. For example, "integer wrapping
                             // to -1" becomes integer_wrapping_to__1.
                             std::string name;
                             // The cast to unsigned char below is needed because isalnum is
                             // undefined for negative values, which a plain char can hold.
                             for (char ch : std::string(info.param.title))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The sprite an Image of `scene` names, or the load's error.
std::string loadSprite(const SceneFolder& folder, const nlohmann::json& sprite) {
    // The type is added again on each call, and one test makes many calls, so repeating the
    // registration has to be harmless.
    TypeRegistry::add<Image>("Image");
    World world;
    std::vector<std::unique_ptr<GameObject>> out;
    std::string error;
    const std::string scene = objects(R"({"id": "hud", "components": [{"type": "Image", "sprite": )" + sprite.dump() + "}]}");
    // Success and failure come back through the same string, so a caller tells them apart by
    // comparing with the text it expects. Each call overwrites the Level1.json of the one before.
    if (!readSceneFile(world, folder.write("Level1.json", scene), PrefabLibrary(folder.prefabs()), out, error))
        return error;
    // The name is copied into the result before out and its Image are destroyed.
    return out.at(0)->GetComponent<Image>()->sprite;
}

// The refused values cover slashes of both kinds, a leading dot, an empty text and a zero byte,
// then a number and null as values of another kind.
TEST(SceneFileReadTest, SpriteNamesStayInsideTheSpritesFolder) {
    SceneFolder folder;
    // The explicit length 3 keeps the zero byte; built from the literal alone, the string would
    // end after "x".
    const std::vector<nlohmann::json> bad{"/etc/x", "/etc/x.png", "../x", "..", "a/b", "a\\b", "", ".png", ".hidden",
                                          std::string("x\0y", 3), 5, nullptr};
    for (const nlohmann::json& name : bad)
        EXPECT_EQ(loadSprite(folder, name),
                  R"(Level1.json: object "hud": component Image (#0): field "sprite": expected a sprite name (a file )"
                  R"(directly in the sprites folder, or a drawn shape), got )" + name.dump());
    // Two dots inside a name are fine, as "bus..stop" shows. SceneFolder creates no sprites
    // folder, so a name is accepted here by its form, without a file behind it.
    for (const char* good : {"badge", "badge.png", "circle", "bus..stop"}) EXPECT_EQ(loadSprite(folder, good), good);
}

TEST(SceneFileReadTest, MissingFileIsNamed) {
    SceneFolder folder;
    World world;
    std::vector<std::unique_ptr<GameObject>> out;
    std::string error;
    // The path is put together without write(), so there is nothing to open. The message gives the
    // file name alone, without the temporary folder in front.
    EXPECT_FALSE(readSceneFile(world, folder.path() / "Nowhere.json", PrefabLibrary(folder.prefabs()), out, error));
    EXPECT_EQ(error, "Nowhere.json: cannot be read");
}

}  // namespace
}  // namespace nextstop::contenttest
