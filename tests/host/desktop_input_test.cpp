// The desktop's own controls as commands: the mouse beyond the left button, the keys, and a
// gamepad (SDL's virtual joystick standing in for a real one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/DesktopInput.h"
#include "host/GamepadInput.h"

namespace {

// Turns SDL events into desk commands and compares them, written as short strings, with the
// expected lists. Mouse and key events are built by hand and passed to DesktopInput, while gamepad
// events come from a virtual joystick and go through SDL's own queue to GamepadInput. Besides
// emitting commands, both keep a held direction, which GamepadInput::turn converts into an amount
// of turning for each frame. That part depends on the order of calls, because releases must be
// translated before the turning stops.
std::string Name(const DeskCommand& c) {
    switch (c.action) {
        case DeskAction::Aim: return "aim " + std::to_string(c.x) + "," + std::to_string(c.y);
        case DeskAction::Swap: return "swap";
        case DeskAction::Pause: return "pause";
        case DeskAction::SwapOrPress: return "swap-or-press";
        case DeskAction::Press: return "press";
        case DeskAction::Focus: return "focus " + std::to_string(c.x) + "," + std::to_string(c.y);
        case DeskAction::FireOrPress: return "fire-or-press";
        case DeskAction::SwapOrBack: return "swap-or-back";
        case DeskAction::Back: return "back";
    }
    // Reached only for a value outside the cases above. The text matches no expected entry, so
    // such a command fails the comparison.
    return "?";
}

// The state argument is the mask of buttons held during the motion; zero means a free pointer.
SDL_Event Motion(int x, int y, Uint32 state = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}

// Takes a time because notches are grouped by how close together they come. SDL timestamps are in
// milliseconds.
SDL_Event Wheel(int y, Uint32 ms) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.common.timestamp = ms;
    return e;
}

SDL_Event Key(SDL_Keycode sym, bool repeat = false, Uint16 mod = 0, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(DesktopInputTest, MouseAndKeysBecomeCommands) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    };
    // In the wheel row the notches at 1040 and 1100 belong to the burst begun at 1000, whatever
    // their direction, and the one at 1400 starts another. Tab uses a focus step of 2 to stand
    // apart from the arrows' 1.
    const Case cases[] = {
        {"moving with no button aims", {Motion(10, 20), Motion(11, 22)}, {"aim 10,20", "aim 11,22"}},
        {"moving with the left button held is the finger's",
         {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Motion(5, 5, SDL_BUTTON_LMASK),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), Motion(6, 6)},
         {"aim 6,6"}},
        {"right click swaps once", {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT)},
         {"swap"}},
        {"the middle button does nothing", {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE)}, {}},
        {"a wheel burst swaps once, a later notch again",
         {Wheel(1, 1000), Wheel(1, 1040), Wheel(-1, 1100), Wheel(1, 1400)}, {"swap", "swap"}},
        {"P pauses, repeats do not", {Key(SDLK_p), Key(SDLK_p, true)}, {"pause"}},
        {"Space and Enter", {Key(SDLK_SPACE), Key(SDLK_RETURN), Key(SDLK_KP_ENTER), Key(SDLK_SPACE, true)},
         {"swap-or-press", "press", "press"}},
        {"arrows move the focus, also when repeated",
         {Key(SDLK_LEFT), Key(SDLK_RIGHT), Key(SDLK_UP), Key(SDLK_DOWN), Key(SDLK_DOWN, true)},
         {"focus -1,0", "focus 1,0", "focus 0,1", "focus 0,-1", "focus 0,-1"}},
        {"Tab goes to the next button, Shift+Tab back", {Key(SDLK_TAB), Key(SDLK_TAB, false, KMOD_LSHIFT)},
         {"focus 2,0", "focus -2,0"}},
        {"other keys are nobody's", {Key(SDLK_a), Key(SDLK_F1)}, {}},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so that held keys and the last wheel time do not carry
        // over.
        DesktopInput in;
        std::vector<DeskCommand> out;
        // The translator takes seconds, hence the division of the event's milliseconds.
        for (const SDL_Event& e : c.events) in.translate(e, double(e.common.timestamp) / 1000.0, out);
        std::vector<std::string> names;
        for (const DeskCommand& d : out) names.push_back(Name(d));
        EXPECT_EQ(names, c.expected) << c.what;
    }
}

TEST(DesktopInputTest, HeldArrowsTurnUntilLetGo) {
    DesktopInput in;
    std::vector<DeskCommand> out;
    in.translate(Key(SDLK_LEFT), 0.0, out);
    EXPECT_EQ(in.keyTurn, -1);
    // With both arrows down the later press wins; they do not cancel out to 0.
    in.translate(Key(SDLK_RIGHT), 0.0, out);
    EXPECT_EQ(in.keyTurn, 1);
    in.translate(Key(SDLK_LEFT, false, 0, SDL_KEYUP), 0.0, out);  // the other arrow is still held
    EXPECT_EQ(in.keyTurn, 1);
    in.translate(Key(SDLK_RIGHT, false, 0, SDL_KEYUP), 0.0, out);
    EXPECT_EQ(in.keyTurn, 0);
}

TEST(GamepadTurnTest, TurningStartsSlowAndSpeedsUpToItsTop) {
    GamepadInput pad;
    pad.dpadTurn = 1;
    const double dt = 1.0 / 60.0;
    float first = pad.turn(dt);
    EXPECT_GT(first, 0.f);
    // kTurnMax is a rate per second, so one frame at full speed turns kTurnMax * dt. The first
    // frame must stay under 60 percent of that.
    EXPECT_LT(first, GamepadInput::kTurnMax * float(dt) * 0.6f);
    float later = 0.f;
    // One second of holding is enough to reach the top rate; only the last frame's amount is kept.
    for (int i = 0; i < 60; ++i) later = pad.turn(dt);
    EXPECT_NEAR(later, GamepadInput::kTurnMax * float(dt), 1e-4);
    // Let go: nothing, and the next hold starts slow again.
    pad.dpadTurn = 0;
    EXPECT_EQ(pad.turn(dt), 0.f);
    pad.dpadTurn = -1;
    // The same size as the very first frame with the sign reversed, which shows that letting go
    // reset the speed.
    EXPECT_NEAR(pad.turn(dt), -first, 1e-5);
    // The keyboard's turn counts when the pad holds nothing.
    pad.dpadTurn = 0;
    EXPECT_EQ(pad.turn(dt, 0), 0.f);
    EXPECT_GT(pad.turn(dt, 1), 0.f);
}

// A virtual pad plugged in through SDL: its buttons and stick arrive as controller events.
class VirtualPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before SDL starts, since the driver is chosen at initialisation. The final 0 leaves
        // a value already in the environment alone.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no SDL game controller support here";
        // Giving the device as many axes and buttons as SDL's controller enums have lets the tests
        // use the enum values directly as joystick indices.
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        if (!SDL_IsGameController(device_)) {
            // An SDL without a built-in mapping for virtual pads: map it in the standard order.
            char guid[64];
            SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_), guid, sizeof guid);
            // The mapping is tied to the device by its GUID. Its numbers follow the order of SDL's
            // enums, for example dpleft:b13 for SDL_CONTROLLER_BUTTON_DPAD_LEFT, so indices and
            // names still agree.
            std::string m = std::string(guid) +
                            ",virtual,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
                            "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
                            "leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";
            SDL_GameControllerAddMapping(m.c_str());
        }
        ASSERT_TRUE(SDL_IsGameController(device_));
        events();  // the device-added event opens it
        ASSERT_EQ(pad_.pads.size(), 1u);
        // Borrowed from the opened controller, so it is valid only until the pad is closed.
        joystick_ = SDL_GameControllerGetJoystick(pad_.pads[0]);
    }
    // Also runs after a skipped or failed SetUp, which is why the device index is checked. Pads
    // are closed before their device is detached and the subsystem ends.
    void TearDown() override {
        pad_.closeAll();
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    std::vector<std::string> events() {
        // Setting a virtual button or axis only stores the new state; SDL turns it into events
        // when it updates its joysticks, which happens here. The loop then empties the queue, so
        // each call returns only what is new.
        SDL_PumpEvents();
        std::vector<DeskCommand> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) pad_.translate(e, out);
        std::vector<std::string> names;
        for (const DeskCommand& c : out) names.push_back(Name(c));
        return names;
    }
    std::vector<std::string> tap(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick_, b, 1);
        // Events are collected between press and release. Without this the release would overwrite
        // the stored press before SDL saw it. The commands of both halves are joined, so a release
        // that emitted anything would show up too.
        std::vector<std::string> down = events();
        SDL_JoystickSetVirtualButton(joystick_, b, 0);
        std::vector<std::string> up = events();
        down.insert(down.end(), up.begin(), up.end());
        return down;
    }

    GamepadInput pad_;
    // -1 means that nothing is attached, either because SetUp stopped early or because the test
    // has already detached the device.
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPadTest, ButtonsStickAndUnplugging) {
    const struct {
        SDL_GameControllerButton button;
        std::vector<std::string> expected;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, {"fire-or-press"}},
        {SDL_CONTROLLER_BUTTON_B, {"swap-or-back"}},
        {SDL_CONTROLLER_BUTTON_X, {"swap"}},
        {SDL_CONTROLLER_BUTTON_START, {"pause"}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {"focus 0,1"}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"focus 0,-1"}},
        {SDL_CONTROLLER_BUTTON_Y, {}},
    };
    for (const auto& b : buttons) EXPECT_EQ(tap(b.button), b.expected) << int(b.button);

    // The d-pad's left turns the gun while it is held.
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    EXPECT_EQ(events(), std::vector<std::string>{"focus -1,0"});
    EXPECT_LT(pad_.turn(1.0 / 60.0), 0.f);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    // The result is not needed, but the release has to reach the pad or the turn would go on.
    events();
    EXPECT_EQ(pad_.turn(1.0 / 60.0), 0.f);

    // The stick: inside its dead zone nothing; pushed right it turns clockwise and steps the
    // focus once, however long it is held.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 5000);
    events();
    EXPECT_EQ(pad_.turn(1.0 / 60.0), 0.f);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(events(), std::vector<std::string>{"focus 1,0"});
    // A further move on the same side is a new axis event, but the focus has already stepped for
    // this push.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32000);
    EXPECT_TRUE(events().empty());
    EXPECT_GT(pad_.turn(1.0 / 60.0), 0.f);

    // Pulled out while turning: the pad is closed and nothing keeps turning.
    SDL_JoystickDetachVirtual(device_);
    // Keeps TearDown from detaching the device a second time.
    device_ = -1;
    // Delivers the removal event that makes the pad close; joystick_ must not be used after this.
    events();
    EXPECT_TRUE(pad_.pads.empty());
    EXPECT_EQ(pad_.turn(1.0 / 60.0), 0.f);
}

}  // namespace
