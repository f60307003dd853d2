// A click binding may hand a text to a method that takes one: a level name, an address.

#include <gtest/gtest.h>

#include <map>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace nextstop {
namespace {

// Stands in for a component with click methods. Open takes a text and keeps it, Ping takes
// nothing, so between them the two shapes of method a binding can name are covered. The names
// given to describe are the ones a binding's "method" is matched against.
class Opener : public Behaviour {
public:
    std::vector<std::string> opened;
    int plain = 0;
    void Open(const std::string& what) { opened.push_back(what); }
    void Ping() { ++plain; }
    static void describe(Describe<Opener>& d) {
        d.base<Behaviour>();
        d.method("Open", &Opener::Open);
        d.method("Ping", &Opener::Ping);
    }
};

class OneObject final : public RefResolver {
public:
    GameObject* object = nullptr;
    // Knows a single reference, "#opener". Any other text throws FieldError, so a mistyped target
    // fails the read instead of leaving a null target behind.
    GameObject* resolve(const std::string& text) const override {
        if (text != "#opener") throw FieldError("no object " + text);
        return object;
    }
};

class ButtonArgument : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::add<Opener>("Opener");
        // The object has to be in refs before bind is called, since reading a binding resolves its
        // target through refs.
        refs.object = world.CreateGameObject("opener");
        opener = refs.object->AddComponent<Opener>();
        button = world.CreateGameObject("button")->AddComponent<Button>();
    }
    // Goes from JSON through the codec, so the tests cover reading as well as pressing. The whole
    // onClick list is replaced, which makes onClick[0] the binding just read.
    void bind(const Json& j) {
        ButtonBinding b;
        FieldCodec<ButtonBinding>::read(b, j, refs);
        button->onClick = {b};
    }
    World world;
    OneObject refs;
    // Points into an object made by world, as button does, so both are good only while world
    // lives.
    Opener* opener = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonArgument, PressHandsTheTextToTheMethod) {
    bind({{"target", "#opener"}, {"component", "Opener"}, {"method", "Open"}, {"argument", "https://a.example/x"}});
    EXPECT_TRUE(button->press());
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://a.example/x"});
    EXPECT_EQ(FieldCodec<ButtonBinding>::inspect(button->onClick[0]).plain["argument"], "https://a.example/x");
}

// An address kept in the settings is read at each click; one that is not set passes nothing.
TEST_F(ButtonArgument, ASettingArgumentPassesTheSettingsTextAtTheClick) {
    // Emptied first, so that the single line counted at the end can only come from this test.
    Log::Reset();
    bind({{"target", "#opener"}, {"component", "Opener"}, {"method", "Open"}, {"argument", {{"setting", "tourAddress"}}}});
    // Inspecting gives back the reference to the setting, not the text it holds; nothing has been
    // set yet at this point.
    EXPECT_EQ(FieldCodec<ButtonBinding>::inspect(button->onClick[0]).plain["argument"], Json({{"setting", "tourAddress"}}));
    Settings::set("tourAddress", "https://a.example/tour");
    button->press();
    // Changed without binding again: the second press must pass the new text, which a value read
    // once at bind time would not do.
    Settings::set("tourAddress", "https://a.example/other");
    button->press();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://a.example/tour", "https://a.example/other"}));
    // Null unsets the setting. The third press must leave the count at 2, so Open is not even
    // called with an empty text, and must log one line naming the setting.
    Settings::set("tourAddress", nullptr);
    button->press();
    EXPECT_EQ(opener->opened.size(), 2u);
    const std::vector<std::string> log = Log::Take();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"tourAddress\""), std::string::npos) << log[0];
    // Settings are reached through static calls and do not belong to the fixture, so what is set
    // here would otherwise carry over into later tests.
    Settings::clear();
}

// A mismatch is refused when the binding is read, before any press. The first two cases pair a
// method with the wrong kind of argument, the last two give an argument that is neither a text nor
// a named setting.
TEST_F(ButtonArgument, TheMethodMustTakeWhatTheBindingGives) {
    struct Case {
        Json binding;
        std::string error;
    } cases[] = {
        {{{"target", "#opener"}, {"component", "Opener"}, {"method", "Open"}},
         "Opener has no method \"Open\" that takes no argument"},
        {{{"target", "#opener"}, {"component", "Opener"}, {"method", "Ping"}, {"argument", "x"}},
         "Opener has no method \"Ping\" that takes a text"},
        {{{"target", "#opener"}, {"component", "Opener"}, {"method", "Open"}, {"argument", 3}},
         "argument: expected a text or {\"setting\": \"name\"}, got 3"},
        {{{"target", "#opener"}, {"component", "Opener"}, {"method", "Open"}, {"argument", {{"setting", 3}}}},
         "argument: expected a text or {\"setting\": \"name\"}, got {\"setting\":3}"},
    };
    for (auto& c : cases) {
        ButtonBinding b;
        try {
            FieldCodec<ButtonBinding>::read(b, c.binding, refs);
            // Reached only if read did not throw. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.binding.dump();
        } catch (const FieldError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace nextstop
