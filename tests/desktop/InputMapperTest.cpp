/*
 * Feeds made-up SDL events to an InputMapper and checks the keys, pointer, touches and tilt that
 * the game then reads from InputState. Events go in through send() and take effect at frame(),
 * which closes the batch with endEvents() and starts the input's next frame, so several events
 * before one frame() stand for a single poll. Window pixels and finger positions are turned into
 * canvas points on the way. The controller tests add a virtual SDL device and send its events by
 * hand as well, without polling SDL's queue.
 */
#include "desktop/InputMapper.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/KeyBindings.h"
#include "platform/Settings.h"

namespace nextstop {
namespace {

using Phase = Touch::Phase;

// The scancode is the key's place on the board and the sym is what the layout prints there. They
// are given separately so that a test can act as another layout. A repeat other than 0 marks the
// events a system sends while a key stays down.
SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID in `which`; 0
// stands for a real mouse here.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels. The touch
// device is the same throughout, so fingers differ by their id alone.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

struct InputMapperTest : testing::Test {
    InputMapper mapper;
    InputState input;
    int width = 1280, height = 720;
    CanvasTransform canvas = CanvasTransform::expand(1280, 720);

    // The size and the canvas have to change together: the mapper is given both, and a stale
    // canvas would put pointer and fingers in the wrong place.
    void window(int w, int h) {
        width = w;
        height = h;
        canvas = CanvasTransform::expand(static_cast<float>(w), static_cast<float>(h));
    }
    // What an event did is checked only after frame(); sending alone is not the end of a poll.
    void send(const SDL_Event& e) { mapper.handle(e, input, canvas, width, height); }
    // The session's order: events, then endEvents, then the world's frame.
    void frame(float dt = 1.f / 60) {
        // The time step is what the tilt moves by, so the tilt tests pass their own.
        mapper.endEvents(input, dt);
        input.beginFrame();
    }
    // The list comes in the order of the Key enum, not of the presses, so expected lists with two
    // keys have to be written in that order.
    std::vector<Key> heldKeys() const {
        std::vector<Key> out;
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
            if (input.held(static_cast<Key>(k))) out.push_back(static_cast<Key>(k));
        return out;
    }
};

// The horn moved onto W: W sounds it, its old H does nothing of its own, and drive (swapped
// onto H) goes with H while the up arrow still drives.
TEST_F(InputMapperTest, ABoundKeyDoesItsActionAndTheMovedKeyNoLonger) {
    // Cleared before and after, so that a binding made here is not met by another test.
    Settings::clear();
    // W already belonged to drive, so binding it swaps the two and drive takes over H.
    ASSERT_EQ(KeyBindings::bind(Action::Horn, "W").outcome, KeyBindings::Outcome::Swapped);
    struct Press {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        std::vector<Key> held;
    };
    // The game is given the key an action has by default: W printed on the board arrives as Key::H
    // and H as Key::W. The up arrow and C were not part of the swap and stay as they are.
    for (const Press& p : {Press{SDL_SCANCODE_W, SDLK_w, {Key::H}}, Press{SDL_SCANCODE_H, SDLK_h, {Key::W}},
                           Press{SDL_SCANCODE_UP, SDLK_UP, {Key::Up}}, Press{SDL_SCANCODE_C, SDLK_c, {Key::C}}}) {
        send(keyEvent(SDL_KEYDOWN, p.scancode, p.sym));
        frame();
        EXPECT_EQ(heldKeys(), p.held) << SDL_GetKeyName(p.sym);
        // The name is that of the key on the board and not of the key held for the game, and it is
        // gone again after a frame without a press.
        EXPECT_EQ(input.keyTyped, SDL_GetKeyName(p.sym)) << "told to the options as printed";
        send(keyEvent(SDL_KEYUP, p.scancode, p.sym));
        frame();
        EXPECT_TRUE(heldKeys().empty());
        EXPECT_EQ(input.keyTyped, "");
    }
    Settings::clear();
}

// W held while the horn is bound to it: letting go releases the drive W held, not the horn.
TEST_F(InputMapperTest, AKeyBoundWhileHeldReleasesWhatItsPressHeld) {
    Settings::clear();
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    frame();
    // The press has already put Key::W down. Were the release looked up by the new binding, it
    // would let go of Key::H and leave W held for good.
    KeyBindings::bind(Action::Horn, "W");
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w));
    frame();
    EXPECT_TRUE(heldKeys().empty());
    Settings::clear();
}

// An empty `held` is for a key that is mapped to nothing.
struct KeyCase {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    std::vector<Key> held;
};

// Joins the fixture with the test parameter, so every row gets a fresh mapper and input.
struct KeyTable : InputMapperTest, testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, HoldsTheMappedKeyUntilReleased) {
    const KeyCase& c = GetParam();
    send(keyEvent(SDL_KEYDOWN, c.scancode, c.sym));
    frame();
    EXPECT_EQ(heldKeys(), c.held) << c.what;
    send(keyEvent(SDL_KEYUP, c.scancode, c.sym));
    frame();
    EXPECT_TRUE(heldKeys().empty()) << c.what;
}

// W, A, D and Q are found by their place, whatever the layout prints there, while C and X are
// found by the printed letter. So the C position typing j holds nothing, and the D position typing
// e holds D and not E. Tests are named by index, because the descriptions contain spaces, which
// test names may not have.
INSTANTIATE_TEST_SUITE_P(
    InputMapper, KeyTable,
    testing::Values(
        KeyCase{"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, {Key::Left}},
        KeyCase{"right arrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT, {Key::Right}},
        KeyCase{"up arrow", SDL_SCANCODE_UP, SDLK_UP, {Key::Up}},
        KeyCase{"down arrow", SDL_SCANCODE_DOWN, SDLK_DOWN, {Key::Down}},
        KeyCase{"W on an azerty board types z", SDL_SCANCODE_W, SDLK_z, {Key::W}},
        KeyCase{"A on an azerty board types q", SDL_SCANCODE_A, SDLK_q, {Key::A}},
        KeyCase{"S", SDL_SCANCODE_S, SDLK_s, {Key::S}},
        KeyCase{"D on a dvorak board types e", SDL_SCANCODE_D, SDLK_e, {Key::D}},
        KeyCase{"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, {Key::Escape}},
        KeyCase{"space", SDL_SCANCODE_SPACE, SDLK_SPACE, {Key::Space}},
        KeyCase{"return", SDL_SCANCODE_RETURN, SDLK_RETURN, {Key::Return}},
        KeyCase{"c where dvorak prints it", SDL_SCANCODE_I, SDLK_c, {Key::C}},
        KeyCase{"p", SDL_SCANCODE_P, SDLK_p, {Key::P}},
        KeyCase{"the C position typing j", SDL_SCANCODE_C, SDLK_j, {}},
        KeyCase{"f11", SDL_SCANCODE_F11, SDLK_F11, {Key::F11}},
        KeyCase{"backquote", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, {Key::Backquote}},
        KeyCase{"Q on an azerty board types a", SDL_SCANCODE_Q, SDLK_a, {Key::Q}},
        KeyCase{"E", SDL_SCANCODE_E, SDLK_e, {Key::E}},
        KeyCase{"x where dvorak prints it", SDL_SCANCODE_B, SDLK_x, {Key::X}},
        KeyCase{"h", SDL_SCANCODE_H, SDLK_h, {Key::H}},
        KeyCase{"an unmapped key", SDL_SCANCODE_F, SDLK_f, {}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::to_string(info.index); });

TEST_F(InputMapperTest, KeyRepeatsAreIgnored) {
    // A repeat without a press before it, as from a key already down when the window came up, does
    // not count as one.
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, 1));
    frame();
    EXPECT_FALSE(input.held(Key::Space));

    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE));
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, 1));
    frame();
    // The tap itself may be held for one frame; a key still held after the second would come from
    // the late repeat.
    frame();
    EXPECT_FALSE(input.held(Key::Space)) << "a late repeat does not press the key again";
}

TEST_F(InputMapperTest, TapBetweenFramesIsHeldForOneFrame) {
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    send(mouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    // Both ups came in the same poll as their downs. They are held back by a frame, or the game
    // would never see the presses.
    frame();
    EXPECT_TRUE(input.pressed(Key::Escape));
    EXPECT_TRUE(input.pointerDown);
    frame();
    EXPECT_TRUE(input.released(Key::Escape));
    EXPECT_FALSE(input.pointerDown);
}

TEST_F(InputMapperTest, KeysSetElsewhereStayUntilTheMappedKeyChanges) {
    // Put into the state directly, without the mapper. It stays because the mapper changes only
    // the keys its own events touch and does not rewrite the whole state each frame.
    input.setKey(Key::C, true);  // as the console's `key c down` does
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT));
    frame();
    EXPECT_TRUE(input.held(Key::C));
    EXPECT_TRUE(input.held(Key::Left));
}

// The mouse position is in window pixels and `canvas` is the same point on the canvas.
struct MouseCase {
    const char* what;
    int windowWidth, windowHeight;
    int x, y;
    Vector2 canvas;
};

struct MouseTable : InputMapperTest, testing::WithParamInterface<MouseCase> {};

TEST_P(MouseTable, PointerFollowsTheCanvas) {
    const MouseCase& c = GetParam();
    window(c.windowWidth, c.windowHeight);
    send(mouseMotion(c.x, c.y));
    frame();
    EXPECT_FLOAT_EQ(input.pointer.x, c.canvas.x) << c.what;
    EXPECT_FLOAT_EQ(input.pointer.y, c.canvas.y) << c.what;
    EXPECT_FALSE(input.pointerDown);

    send(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
    frame();
    EXPECT_TRUE(input.pointerDown) << c.what;
    // The up has to bring its own position: were the last motion used, the pointer would end at
    // the corner.
    send(mouseMotion(0, 0));
    send(mouseButton(SDL_MOUSEBUTTONUP, c.x, c.y));
    frame();
    EXPECT_FALSE(input.pointerDown) << c.what;
    EXPECT_FLOAT_EQ(input.pointer.x, c.canvas.x) << "released where the button went up";
}

// The scale is the smaller of width / 1280 and height / 720, and a pixel is divided by it. Full HD
// gives 1.5 both ways, so 960 becomes 640. The square window gives 0.78125, so 500 becomes 640 as
// well and 1000 becomes 1280.
INSTANTIATE_TEST_SUITE_P(
    InputMapper, MouseTable,
    testing::Values(MouseCase{"full hd, scaled 1.5", 1920, 1080, 960, 540, {640, 360}},
                    MouseCase{"full hd corner", 1920, 1080, 1920, 1080, {1280, 720}},
                    // 1000 / 1280 = 0.78125: the canvas grows to 1280x1280, no bars.
                    MouseCase{"square, canvas grown downwards", 1000, 1000, 500, 500, {640, 640}},
                    MouseCase{"square, bottom right corner", 1000, 1000, 1000, 1000, {1280, 1280}},
                    // 1080 / 720 = 1.5: the canvas grows sideways to 1706.7 wide.
                    MouseCase{"21:9, top right corner", 2560, 1080, 2560, 0, {2560.f / 1.5f, 0}}),
    [](const testing::TestParamInfo<MouseCase>& info) { return std::to_string(info.index); });

TEST_F(InputMapperTest, OnlyTheRealLeftButtonPresses) {
    send(mouseMotion(10, 20));
    frame();
    // A touch reaches the mapper as a finger event too, so its mouse copy has to be ignored or it
    // would count twice. The right button neither presses nor moves the pointer, which stays at
    // (10, 20).
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    send(mouseMotion(600, 600, SDL_TOUCH_MOUSEID));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_RIGHT));
    frame();
    EXPECT_FALSE(input.pointerDown);
    EXPECT_FLOAT_EQ(input.pointer.x, 10);
    EXPECT_FLOAT_EQ(input.pointer.y, 20);
}

// In the order of the touches in the state, so two fingers can be checked in one comparison.
std::vector<Phase> phases(const InputState& input) {
    std::vector<Phase> out;
    for (const Touch& t : input.touches) out.push_back(t.phase);
    return out;
}

TEST_F(InputMapperTest, TouchPhasesAcrossFrames) {
    // The canvas is 1280 by 1280 here, so the fractions 0.5 and 0.25 become 640 and 320.
    window(1000, 1000);
    send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    frame();
    ASSERT_EQ(phases(input), std::vector<Phase>{Phase::Began});
    EXPECT_EQ(input.touches[0].id, 7);
    EXPECT_FLOAT_EQ(input.touches[0].position.x, 640);
    EXPECT_FLOAT_EQ(input.touches[0].position.y, 640) << "a square window's canvas is 1280x1280";

    // A finger that sent no event since the last frame is Stationary; it does not keep its Began
    // or Moved.
    frame();
    EXPECT_EQ(phases(input), std::vector<Phase>{Phase::Stationary});
    send(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    frame();
    EXPECT_EQ(phases(input), std::vector<Phase>{Phase::Moved});
    EXPECT_FLOAT_EQ(input.touches[0].position.x, 320);
    frame();
    EXPECT_EQ(phases(input), std::vector<Phase>{Phase::Stationary});
    send(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    frame();
    EXPECT_EQ(phases(input), std::vector<Phase>{Phase::Ended});
    // Ended lasts one frame, and only then does the touch leave the list.
    frame();
    EXPECT_TRUE(input.touches.empty());
}

TEST_F(InputMapperTest, TouchWithinOnePollBeginsThenEnds) {
    send(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    send(finger(SDL_FINGERMOTION, 1, 0.2f, 0.1f));
    send(finger(SDL_FINGERUP, 1, 0.2f, 0.1f));
    send(finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    // Finger 1 came and went within this poll. It is shown as Began first, at its latest place
    // (0.2 * 1280 = 256), and its end waits for the next frame, while finger 2 is already
    // Stationary by then.
    frame();
    EXPECT_EQ(phases(input), (std::vector<Phase>{Phase::Began, Phase::Began}));
    EXPECT_FLOAT_EQ(input.touches[0].position.x, 256);
    frame();
    EXPECT_EQ(phases(input), (std::vector<Phase>{Phase::Ended, Phase::Stationary}));
    frame();
    ASSERT_EQ(phases(input), std::vector<Phase>{Phase::Stationary});
    // Finger 2 has moved up to index 0 now that the first is gone, so a finger must be followed by
    // id and not by index.
    EXPECT_EQ(input.touches[0].id, 2);
}

TEST_F(InputMapperTest, TiltLeansAndReturns) {
    // The rate is the seconds from upright to full lean: 0.1 seconds at 0.4 lean by a quarter.
    mapper.tiltRate = 0.4f;
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT));
    frame(0.1f);
    EXPECT_FLOAT_EQ(input.acceleration.x, -0.25f);
    // Five more quarters would come to -1.5, so the lean has to stop at -1.
    for (int i = 0; i < 5; ++i) frame(0.1f);
    EXPECT_FLOAT_EQ(input.acceleration.x, -1) << "full lean, no further";

    // The arrow and the letter steer the same lean. Left and right together aim at 0, and 0.2
    // seconds take it half of the way, from -1 to -0.5.
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d));
    frame(0.2f);
    EXPECT_FLOAT_EQ(input.acceleration.x, -0.5f) << "both ways at once rights it";
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT, SDLK_LEFT));
    // With only D held it moves on to the right by 0.5 a frame: from -0.5 to 0, then to 0.5.
    frame(0.2f);
    EXPECT_FLOAT_EQ(input.acceleration.x, 0);
    frame(0.2f);
    EXPECT_FLOAT_EQ(input.acceleration.x, 0.5f);
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_D, SDLK_d));
    frame(0.1f);
    EXPECT_FLOAT_EQ(input.acceleration.x, 0.25f);
    // A whole second would be a step of 2.5; the return stops at 0 instead of swinging over to the
    // other side.
    frame(1);
    EXPECT_FLOAT_EQ(input.acceleration.x, 0);
}

TEST_F(InputMapperTest, FocusLossReleasesEverything) {
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP));
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    send(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    frame();
    ASSERT_EQ(heldKeys(), (std::vector<Key>{Key::Up, Key::A}));
    ASSERT_TRUE(input.pointerDown);

    // Without focus the window may not hear the releases, so keys, mouse button and finger are let
    // go here, and the finger still gets its Ended frame.
    send(focusLost());
    frame();
    EXPECT_TRUE(heldKeys().empty());
    EXPECT_FALSE(input.pointerDown);
    EXPECT_EQ(phases(input), std::vector<Phase>{Phase::Ended});
    // The releases happened elsewhere; the window only hears the later ups.
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_UP, SDLK_UP));
    // The finger is already gone, so this late up must not bring it back or end it again.
    send(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    frame();
    EXPECT_TRUE(heldKeys().empty());
    EXPECT_TRUE(input.touches.empty());
}

// A controller made up inside SDL: no device, no display.
struct InputMapperControllerTest : InputMapperTest {
    // The place in SDL's device list, while `id` names the opened device for as long as it is
    // attached. Below 0 means none was attached.
    int device = -1;
    SDL_JoystickID id = -1;

    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "no game controller support: " << SDL_GetError();
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        // Below 0 is SDL's way of saying that the device could not be made.
        ASSERT_GE(device, 0) << SDL_GetError();
        id = SDL_JoystickGetDeviceInstanceID(device);
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        // SDL puts the device index into the added event, but the instance id into the removed,
        // axis and button events.
        added.cdevice.which = device;
        send(added);
    }
    void TearDown() override {
        // Still -1 where SetUp() was skipped, and then there is no device to take away.
        if (device < 0) return;
        // The mapper hears of the removal while the device still exists, and only then is it
        // detached.
        removed();
        SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Sent by TearDown() as well, so after a test that removed the controller itself the mapper
    // gets this twice and has to put up with it.
    void removed() {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = id;
        send(e);
    }
    void axis(SDL_GameControllerAxis a, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = id;
        e.caxis.axis = static_cast<Uint8>(a);
        // Takes -1 to 1 and scales it to SDL's range, cutting off the fraction: 0.4 becomes 13106.
        // Triggers rest at 0 and go up to 1.
        e.caxis.value = static_cast<Sint16>(value * 32767);
        send(e);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = id;
        e.cbutton.button = static_cast<Uint8>(b);
        send(e);
    }
};

TEST_F(InputMapperControllerTest, KeyboardAndStickDoNotCancelEachOther) {
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT));
    axis(SDL_CONTROLLER_AXIS_LEFTX, -0.8f);
    // The stick comes back to the middle within the same poll, which would let go of Key::Left if
    // the mapper did not keep the holds of key and stick apart.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    frame();
    EXPECT_TRUE(input.held(Key::Left)) << "the centred stick lets go of its own hold only";

    axis(SDL_CONTROLLER_AXIS_LEFTX, -0.8f);
    send(keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT, SDLK_LEFT));
    frame();
    EXPECT_TRUE(input.held(Key::Left)) << "and the key let go leaves the stick's";
    // 0.3 lets go and 0.5 holds, so a stick has to pass a point between the two before it counts
    // as a key.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0.3f);
    frame();
    EXPECT_TRUE(heldKeys().empty()) << "inside the holding deflection";
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
    frame();
    EXPECT_EQ(heldKeys(), std::vector<Key>{Key::Right});
}

TEST_F(InputMapperControllerTest, TriggersAndButtonsHoldKeys) {
    // The triggers hold at 0.4 and let go at 0.2, without having to return to rest. Key::Count is
    // no real key and stands for a button that holds nothing.
    struct {
        const char* what;
        std::function<void(bool)> press;
        Key key;
    } cases[] = {
        {"right trigger", [&](bool d) { axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, d ? 0.4f : 0.2f); }, Key::Up},
        {"left trigger", [&](bool d) { axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, d ? 0.4f : 0.2f); }, Key::Down},
        {"A", [&](bool d) { button(SDL_CONTROLLER_BUTTON_A, d); }, Key::Space},
        {"B", [&](bool d) { button(SDL_CONTROLLER_BUTTON_B, d); }, Key::Escape},
        {"Y", [&](bool d) { button(SDL_CONTROLLER_BUTTON_Y, d); }, Key::C},
        {"Start", [&](bool d) { button(SDL_CONTROLLER_BUTTON_START, d); }, Key::P},
        {"X does nothing", [&](bool d) { button(SDL_CONTROLLER_BUTTON_X, d); }, Key::Count},
    };
    for (auto& c : cases) {
        c.press(true);
        frame();
        EXPECT_EQ(heldKeys(), c.key == Key::Count ? std::vector<Key>{} : std::vector<Key>{c.key}) << c.what;
        c.press(false);
        frame();
        EXPECT_TRUE(heldKeys().empty()) << c.what;
    }
}

TEST_F(InputMapperControllerTest, StickSetsTiltDirectly) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    // At the keys' pace so short a frame would hardly move the lean; the stick sets it at once.
    // The small tolerance covers the fraction lost on the way to a whole axis value.
    frame(0.01f);
    EXPECT_NEAR(input.acceleration.x, 0.6f, 1e-4f);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -0.2f);
    frame(0.01f);
    EXPECT_NEAR(input.acceleration.x, -0.2f, 1e-4f);
    // Back in the dead zone the lean returns at the keys' pace.
    mapper.tiltRate = 1;
    // 0.05 is inside the dead zone, where 0.2 was not. At a rate of 1 the lean goes back by 0.1 in
    // 0.1 seconds, from -0.2 to -0.1.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0.05f);
    frame(0.1f);
    EXPECT_NEAR(input.acceleration.x, -0.1f, 1e-4f);
}

TEST_F(InputMapperControllerTest, RemovedControllerLetsGo) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    frame();
    ASSERT_EQ(heldKeys(), (std::vector<Key>{Key::Right, Key::Space}));
    // The button is still down and the stick still over, and no event will undo either, so the
    // removal has to let go of both.
    removed();
    frame();
    EXPECT_TRUE(heldKeys().empty());
    // The id no longer belongs to a controller the mapper knows, so this press must not hold a key
    // that nothing would release.
    button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(heldKeys().empty()) << "events of a controller no longer known";
}

}  // namespace
}  // namespace nextstop
