/*
 * Runs console expressions against a small live scene and checks what is read, written or refused.
 * An expression is parsed, the navigator locates it as a Place, and that Place is then read into
 * printed text or written from JSON. Plain reads and error messages come from tables of cases. The
 * remaining tests change the scene first, by writing values, destroying objects or adding
 * components, and then look at the result through the navigator or directly on the objects.
 */
#include "console/Navigator.h"

#include <ostream>

#include <gtest/gtest.h>

#include "console/ConsoleError.h"
#include "console/RuntimeValues.h"
#include "console/ValueFormat.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "ConsoleScene.h"

namespace nextstop::consoletest {
namespace {

class ConsoleNavigatorBase : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        RuntimeValues::registerAll();
    }
    // Nothing is cached between calls: the expression is parsed and located afresh each time, so a
    // read after Destroy or a write sees the scene as it is then.
    Place at(const std::string& text) { return navigator.locate(Expression::parse(text)); }
    std::string read(const std::string& text) { return ValueFormat::format(at(text).read()); }
    // The value is JSON text, so a string needs its own quotes inside the C++ literal. An object
    // reference is written as a string such as "@Spare".
    void write(const std::string& text, const char* json) { at(text).write(Json::parse(json), navigator.lookup()); }

    // Built together with the fixture, before SetUp runs, so types registered in SetUp are added
    // when the navigator already exists.
    Navigator navigator{world};
};

struct ReadCase {
    const char* expr;
    const char* printed;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.expr; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class ConsoleNavigatorReads : public ConsoleNavigatorBase, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ConsoleNavigatorReads, FollowsTheExpression) { EXPECT_EQ(read(GetParam().expr), GetParam().printed); }

// A class name without a number means instance 0, so ProbeBehaviour and ProbeBehaviour#0 read the
// same label. Panel/Hidden has its own active flag set but sits under an inactive Panel, hence
// active is true and activeInHierarchy false. A missing object reads as null when it is the whole
// expression; asking it for a member is an error, as the next table shows.
INSTANTIATE_TEST_SUITE_P(
    Reads, ConsoleNavigatorReads,
    ::testing::Values(
        ReadCase{"ProbeBehaviour.label", "\"first\""}, ReadCase{"ProbeBehaviour#0.label", "\"first\""},
        ReadCase{"ProbeBehaviour#1.label", "\"second\""},
        ReadCase{"ProbeBehaviour", R"({"name":"Probe","activeInHierarchy":true})"},
        ReadCase{"ProbeBehaviour.target", R"({"name":"Cube","activeInHierarchy":true})"},
        ReadCase{"ProbeBehaviour.targets",
                 R"([{"name":"Cube","activeInHierarchy":true}, {"name":"Hidden","activeInHierarchy":false}])"},
        ReadCase{"ProbeBehaviour.targets[1].name", "\"Hidden\""},
        ReadCase{"ProbeBehaviour.targets[1].activeInHierarchy", "false"},
        ReadCase{"ProbeBehaviour.target.position", "[1, 2, 3]"}, ReadCase{"ProbeBehaviour.target.position.y", "2"},
        ReadCase{"ProbeBehaviour.enabled", "true"}, ReadCase{"ProbeBehaviour.activeInHierarchy", "true"},
        ReadCase{"ProbeBehaviour.flag", "false"}, ReadCase{"ProbeBehaviour.level", "0"},
        ReadCase{"@Cube.tag", "\"Crate\""}, ReadCase{"@Cube.rotation", "[0, 0, 0]"},
        ReadCase{"@Panel.active", "false"}, ReadCase{"@Panel/Hidden.active", "true"},
        ReadCase{"@Panel/Hidden.activeInHierarchy", "false"}, ReadCase{"@Canvas/Title.text", "\"Next Stop\""},
        ReadCase{"@Title.text", "\"Next Stop\""}, ReadCase{"@Title.color", "[1, 1, 1, 1]"},
        ReadCase{"@Bar.fill", "0.5"}, ReadCase{"@Bar.Image.fillAmount", "0.5"},
        ReadCase{"@PauseButton.interactable", "true"}, ReadCase{"@LockedButton.interactable", "false"},
        ReadCase{"@Probe.enabled", "true"}, ReadCase{"@Probe.count", "0"},
        ReadCase{"@Probe.ProbeBehaviour.target.name", "\"Cube\""},
        ReadCase{"@Nobody", "null"}, ReadCase{"@Panel/Nobody", "null"},
        ReadCase{"Time.timeScale", "1"}, ReadCase{"Time.time", "0"}, ReadCase{"Audio.paused", "false"},
        ReadCase{"Scene.name", "\"Fixture\""}, ReadCase{"Scene.index", "0"}));

struct ErrorCase {
    const char* expr;
    const char* message;  // a part of it
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.expr; }
};

class ConsoleNavigatorErrors : public ConsoleNavigatorBase, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ConsoleNavigatorErrors, SaysWhatIsWrong) {
    try {
        // Locating and reading both happen inside the try, so a case does not fix which of the two
        // has to throw.
        at(GetParam().expr).read();
        FAIL() << GetParam().expr << " was read";
    } catch (const ConsoleError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Counts and indexes start at 0: with two live instances #2 is the first one refused, and so is
// [2] in a list of two. A known shorthand without its component ("text" on Cube) gets a different
// message from a word that means nothing ("nosuch").
INSTANTIATE_TEST_SUITE_P(
    Errors, ConsoleNavigatorErrors,
    ::testing::Values(ErrorCase{"Nosuch.count", "unknown class \"Nosuch\""},
                      ErrorCase{"ProbeBehaviour.nosuch", "unknown member: ProbeBehaviour has no member \"nosuch\""},
                      ErrorCase{"ProbeBehaviour#2.count", "no ProbeBehaviour#2: 2 live"},
                      ErrorCase{"ProbeBehaviour.targets[2]", "past the end of a list of 2"},
                      ErrorCase{"ProbeBehaviour.count[0]", "ProbeBehaviour.count is not a list"},
                      ErrorCase{"ProbeBehaviour.label.nosuch", "has no member \"nosuch\""},
                      ErrorCase{"@Nobody.active", "@Nobody is null"},
                      ErrorCase{"@Cube.text", "\"Cube\" has no Text for \"text\""},
                      ErrorCase{"@Cube.enabled", "\"Cube\" has no component with \"enabled\""},
                      ErrorCase{"@Cube.Image", "\"Cube\" has no Image"},
                      ErrorCase{"@Cube.nosuch", "unknown member: \"Cube\" has no member \"nosuch\""},
                      ErrorCase{"Time.nosuch", "unknown member: Time has no member \"nosuch\""},
                      ErrorCase{"Time", "Time needs a member"},
                      ErrorCase{"ProbeBehaviour.Bump.count", "ProbeBehaviour.Bump is a method"},
                      ErrorCase{"ProbeBehaviour.Bump", "is a method; use call"},
                      ErrorCase{"ProbeBehaviour.label(\"x\")", "is not a method"}));

using ConsoleNavigator = ConsoleNavigatorBase;

TEST_F(ConsoleNavigator, WritesFieldsPropertiesAndStatics) {
    write("ProbeBehaviour.count", "5");
    write("ProbeBehaviour#1.label", "\"renamed\"");
    write("ProbeBehaviour.target", "\"@Spare\"");
    // A list is replaced as a whole, and null is a valid entry that leaves an empty reference in
    // its slot. Writing to a single element is refused in the next test.
    write("ProbeBehaviour.targets", "[\"@Panel/Hidden\", null]");
    write("@Panel.active", "true");
    write("@Cube.position", "[4, 5, 6]");
    write("@Cube.rotation", "[0, 90, 0]");
    write("@Title.text", "\"Go\"");
    // Goes past the upper end on purpose: the read below gives 1, so the fill is clamped and not
    // rejected.
    write("@Bar.fill", "2");
    write("ProbeBehaviour.flag", "true");
    write("Time.timeScale", "0");
    write("@Probe.enabled", "false");

    EXPECT_EQ(probe().count, 5);
    EXPECT_EQ(probe("Probe2").label, "renamed");
    EXPECT_EQ(probe().target.get(), world.Find("Spare"));
    ASSERT_EQ(probe().targets.size(), 2u);
    EXPECT_EQ(probe().targets[0]->name, "Hidden");
    EXPECT_FALSE(probe().targets[1]);
    EXPECT_TRUE(world.Find("Panel/Hidden"));
    EXPECT_EQ(world.Find("Cube")->position(), (Vector3{4, 5, 6}));
    EXPECT_EQ(read("@Cube.rotation"), "[0, 90, 0]");
    EXPECT_EQ(world.Find("Title")->GetComponent<Text>()->text, "Go");
    EXPECT_EQ(read("@Bar.fill"), "1");
    // flag and timeScale are static, so they are checked on the type and not on an instance.
    EXPECT_TRUE(ProbeBehaviour::flag);
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_FALSE(probe().enabled);
}

TEST_F(ConsoleNavigator, RefusesWritesThatCannotLand) {
    EXPECT_THROW(write("Time.time", "3"), FieldError);
    EXPECT_THROW(write("Scene.name", "\"Second\""), FieldError);
    EXPECT_THROW(write("ProbeBehaviour.count", "\"x\""), FieldError);
    // A fraction is refused for an integer field, not truncated to 1.
    EXPECT_THROW(write("ProbeBehaviour.count", "1.5"), FieldError);
    EXPECT_THROW(write("ProbeBehaviour.target", "\"@Nobody\""), FieldError);
    EXPECT_THROW(write("@Cube.activeInHierarchy", "true"), FieldError);
    // An element of a list and an object as a whole can be read but not assigned.
    EXPECT_THROW(write("ProbeBehaviour.targets[0]", "null"), ConsoleError);
    EXPECT_THROW(write("@Cube", "null"), ConsoleError);
    // Refused writes must leave the old values in place: count is still 0 and target still Cube.
    EXPECT_EQ(probe().count, 0);
    EXPECT_EQ(probe().target->name, "Cube");
}

// The number after # is a position among live instances, not a fixed id. With first, second and
// late alive, late is #2; once Probe is destroyed, second moves to 0 and late to #1.
TEST_F(ConsoleNavigator, CountsOnlyLiveInstancesInCreationOrder) {
    GameObject* late = world.CreateGameObject("Late");
    late->AddComponent<ProbeBehaviour>()->label = "late";
    EXPECT_EQ(read("ProbeBehaviour#2.label"), "\"late\"");

    world.Destroy(world.Find("Probe"));
    // Marked for destruction: already gone as far as a script can tell.
    EXPECT_EQ(read("ProbeBehaviour.label"), "\"second\"");
    EXPECT_EQ(read("@Probe"), "null");
    // Passing a frame must not shift the numbers a second time, so late stays at #1.
    world.Frame(1.f / 60);
    EXPECT_EQ(read("ProbeBehaviour#1.label"), "\"late\"");
}

TEST_F(ConsoleNavigator, InactiveObjectsAreFoundAndReferencesThatDiedReadNull) {
    EXPECT_EQ(read("@Hidden.name"), "\"Hidden\"");
    world.Destroy(world.Find("Cube"));
    world.Frame(1.f / 60);
    EXPECT_EQ(read("ProbeBehaviour.target"), "null");
    // The dead entry keeps its slot and the list does not close up; otherwise Hidden would move to
    // index 0 and be read here.
    EXPECT_EQ(read("ProbeBehaviour.targets[0]"), "null");
    // A dead reference may be read as null, but a further step through it has to throw.
    EXPECT_THROW(read("ProbeBehaviour.target.name"), ConsoleError);
}

// The shorthands reach built-in components through their descriptions alone.
class ConsoleNavigatorShorthands : public ConsoleNavigatorBase {
protected:
    void SetUp() override {
        ConsoleNavigatorBase::SetUp();
        // The registered name is also the step that selects the component, as in
        // @Bus.Rigidbody.mass.
        TypeRegistry::add<Rigidbody>("Rigidbody");
        TypeRegistry::add<MeshRenderer>("MeshRenderer");
        TypeRegistry::add<AudioSource>("AudioSource");
        TypeRegistry::add<Animation>("Animation");
        bus = world.CreateGameObject("Bus");
        body = bus->AddComponent<Rigidbody>();
        body->mass = 1200;
        bus->AddComponent<MeshRenderer>()->emission = {0.5f, 0, 0, 1};
        bus->AddComponent<AudioSource>();
        bus->AddComponent<Animation>();
    }
    // Kept so that the write test can check the component itself and not only what the navigator
    // reads back.
    GameObject* bus = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(ConsoleNavigatorShorthands, ReadEachBackingComponent) {
    EXPECT_EQ(read("@Bus.kinematic"), "false");
    EXPECT_EQ(read("@Bus.constraints"), "\"none\"");
    EXPECT_EQ(read("@Bus.Rigidbody.mass"), "1200");
    // The bare member finds the Rigidbody without naming it and must agree with the longer path
    // above.
    EXPECT_EQ(read("@Bus.mass"), "1200");
    EXPECT_EQ(read("@Bus.material"), "null");
    EXPECT_EQ(read("@Bus.emission"), "[0.5, 0, 0, 1]");
    EXPECT_EQ(read("@Bus.color"), "[1, 1, 1, 1]");
    EXPECT_EQ(read("@Bus.enabled"), "true");
    EXPECT_EQ(read("@Bus.playing"), "false");
    EXPECT_EQ(read("@Bus.clip"), "null");
    EXPECT_EQ(read("@Bus.animation"), "\"\"");
}

TEST_F(ConsoleNavigatorShorthands, WriteThroughToTheComponent) {
    write("@Bus.kinematic", "true");
    write("@Bus.constraints", "\"freezeAll\"");
    write("@Bus.Rigidbody.mass", "900");
    // The shorthand kinematic lands in the field isKinematic, so the two names need not match.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(read("@Bus.constraints"), "\"freezeAll\"");
    EXPECT_FLOAT_EQ(body->mass, 900);
    // Constraints are written by name, and an unknown name is refused.
    EXPECT_THROW(write("@Bus.constraints", "\"sideways\""), FieldError);
    EXPECT_THROW(write("@Bus.playing", "true"), FieldError) << "isPlaying has no setter";
}

}  // namespace
}  // namespace nextstop::consoletest
