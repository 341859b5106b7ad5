/*
 * Pushes hand-made SDL events, steps a world that holds an SdlEventPump and checks what reaches
 * the Input, the device and the world's quit request. Events wait in SDL's queue until the next
 * step, so those pushed before one Frame arrive together, and a further Frame without events shows
 * what lasts only one frame. The queue belongs to the whole process, so leftovers must be flushed
 * before a test relies on it. The ScreenGeometry conversions are tested on their own with plain
 * numbers.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/backend/sdl/ScreenGeometry.h"
#include "engine/backend/sdl/SdlDevice.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlVideo.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/World.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

struct EventPump : ::testing::Test {
    // Declared first so that SDL's video is up before the members below are built and goes down
    // after them.
    eng::SdlVideo video{"offscreen"};
    eng::World world;
    eng::Input input;
    eng::SdlDevice device{"Pixel 7", std::filesystem::temp_directory_path(), kWidth, kHeight};

    void SetUp() override {
        world.log().SetEcho(false);
        // Events left by an earlier test, or by starting the video, would otherwise show up in the
        // first Frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        world.AddSystem(std::make_shared<eng::SdlEventPump>(input, device));
    }
    void Frame() { world.Step(1.0 / 60); }

    // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. The assertion leaves only this function, not the test that called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events are different members of SDL's event union, so the coordinates
        // have to be written through the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        Push(e);
    }
    static void Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, y down, not as pixels.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event's text is a fixed array. The zeroed event and the spare last byte keep it
        // terminated, and longer text is cut.
        std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
        Push(e);
    }
    static void Composition(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
        Push(e);
    }
};

TEST_F(EventPump, MouseIsTouchZeroInScreenPixelsYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Frame();
    ASSERT_EQ(input.touchCount(), 1u);
    const eng::Touch* touch = input.GetTouch(0);
    EXPECT_EQ(touch->id, 0);
    EXPECT_TRUE(touch->began);
    // 100 - 1 - 20 = 79: the top row of the window is y 99, not 100.
    EXPECT_EQ(touch->position, (eng::Vec2{10, kHeight - 1 - 20}));

    Mouse(SDL_MOUSEMOTION, 30, 10);
    Frame();
    touch = input.GetTouch(0);
    EXPECT_FALSE(touch->began);
    EXPECT_EQ(touch->position, (eng::Vec2{30, kHeight - 1 - 10}));
    // The move is y up as well: from (10, 79) to (30, 89).
    EXPECT_EQ(touch->deltaPosition, (eng::Vec2{20, 10}));

    Mouse(SDL_MOUSEBUTTONUP, 30, 10);
    Frame();
    EXPECT_TRUE(input.GetTouch(0)->ended);
    // A lifted touch stays for the frame that reports its end and is gone in the next.
    Frame();
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST_F(EventPump, OtherButtonsHoverAndTouchCopiesAreNotTouches) {
    Mouse(SDL_MOUSEMOTION, 5, 5);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    // SDL marks the mouse events it makes from fingers with this id. Counting them would report
    // one finger twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST_F(EventPump, FingersAreTouchesNumberedFromZero) {
    // 0.25 of 200 is x 50, and half of 100 from the top is y 50. Unlike the mouse there is no row
    // to take off, so the second finger at the very top gives y 100.
    Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 502, 0.75f, 0.0f);
    Frame();
    ASSERT_EQ(input.touchCount(), 2u);
    EXPECT_EQ(input.GetTouch(0)->id, 0);
    EXPECT_EQ(input.GetTouch(0)->position, (eng::Vec2{50, 50}));
    EXPECT_EQ(input.GetTouch(1)->id, 1);
    EXPECT_EQ(input.GetTouch(1)->position, (eng::Vec2{150, 100}));

    Finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 502, 0.5f, 0.5f);
    Frame();
    EXPECT_TRUE(input.GetTouch(0)->ended);
    EXPECT_EQ(input.GetTouch(1)->position, (eng::Vec2{100, 50}));

    Finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f);  // takes the free number
    Frame();
    ASSERT_EQ(input.touchCount(), 2u);
    // The place in the list and the number differ here: finger 502 keeps number 1 but moves to the
    // front, and 503 comes after it with number 0.
    EXPECT_EQ(input.GetTouch(1)->id, 0);
    EXPECT_TRUE(input.GetTouch(1)->began);
}

struct KeyCase {
    SDL_Keycode key;
    const char* name;
};

TEST_F(EventPump, KeysArriveBySdlNameForOneFrame) {
    const KeyCase keys[] = {{SDLK_F10, "F10"},
                            {SDLK_r, "R"},
                            {SDLK_a, "A"},
                            {SDLK_q, "Q"},
                            {SDLK_ESCAPE, "Escape"},
                            {SDLK_RETURN, "Return"},
                            {SDLK_BACKSPACE, "Backspace"}};
    for (const KeyCase& k : keys) {
        Key(k.key);
        Frame();
        EXPECT_TRUE(input.GetKeyDown(k.name)) << k.name;
        Frame();
        EXPECT_FALSE(input.GetKeyDown(k.name)) << k.name << " is down only in its frame";
    }
}

TEST_F(EventPump, HeldKeyRepeatsAreNotNewPresses) {
    // No first press is pushed, so the repeat flag alone has to keep the key from counting as
    // down.
    Key(SDLK_r, 1);
    Frame();
    EXPECT_FALSE(input.GetKeyDown("R"));
}

TEST_F(EventPump, TypedTextAndCompositionReachInput) {
    Composition("meng");
    Frame();
    EXPECT_EQ(input.composition(), "meng");
    EXPECT_EQ(input.typedText(), "");
    // Two text events in one frame are joined in order, and the commit ends the composition.
    Text("萌");
    Text("宠");
    Frame();
    EXPECT_EQ(input.typedText(), "萌宠");
    EXPECT_EQ(input.composition(), "");  // committed
    Frame();
    EXPECT_EQ(input.typedText(), "");
}

TEST_F(EventPump, LongCompositionsArriveWhole) {
    // 24 characters of three bytes each make 72 bytes, more than the fixed array of a plain
    // SDL_TEXTEDITING event holds.
    const std::string long_text = "萌宠装箱是一个好玩的游戏萌宠装箱是一个好玩的游戏";
    SDL_Event e{};
    e.type = SDL_TEXTEDITING_EXT;
    // This kind of event carries a pointer that its receiver releases with SDL_free, so the copy
    // has to come from SDL's own allocator.
    e.editExt.text = SDL_strdup(long_text.c_str());
    Push(e);
    Frame();
    EXPECT_EQ(input.composition(), long_text);
}

TEST_F(EventPump, QuitEventAsksForAnOrderlyQuit) {
    Frame();
    EXPECT_FALSE(world.quitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    Frame();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(EventPump, DeviceQuitGoesThroughThePump) {
    device.Quit();
    EXPECT_TRUE(device.quitRequested());
    // The device only holds the request; it takes a step for the pump to hand it to the world.
    Frame();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(EventPump, WindowSizeReachesTheDevice) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this window event data1 is the new width and data2 the new height.
    e.window.data1 = 300;
    e.window.data2 = 500;
    Push(e);
    Frame();
    EXPECT_EQ(device.screenWidth(), 300);
    EXPECT_EQ(device.screenHeight(), 500);
}

TEST_F(EventPump, ResizedWindowGivesItsPixelSizeAndMapsTheMouse) {
    eng::Log log;
    log.SetEcho(false);
    eng::SdlWindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.videoDriver = "offscreen";
    eng::SdlWindow window(log, options);
    eng::World windowed;
    // A second world with its own pump, this one knowing the window. The fixture's world is not
    // stepped here, or its pump would take the events from the shared queue.
    windowed.AddSystem(std::make_shared<eng::SdlEventPump>(input, device, &window));
    // Creating the window queues events of its own, which must not be mistaken for the resize.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetWindowSize(window.native(), 320, 480);
    windowed.Step(1.0 / 60);
    EXPECT_EQ(device.screenWidth(), 320);
    EXPECT_EQ(device.screenHeight(), 480);
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    windowed.Step(1.0 / 60);
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0)->position, (eng::Vec2{0, 479}));
}

TEST(ScreenGeometry, HighDensityWindowsScaleToPixels) {
    // A 100 by 50 window over 200 by 100 pixels, so the scale is 2. Window (10, 0) gives x 20 and
    // y 100 - 1 - 0 = 99; (50, 50) is just past the bottom edge and gives -1, as nothing is
    // clamped.
    const eng::ScreenGeometry g{100, 50, 200, 100};
    EXPECT_EQ(g.WindowToScreen(10, 0), (eng::Vec2{20, 99}));
    EXPECT_EQ(g.WindowToScreen(50, 50), (eng::Vec2{100, -1}));
    EXPECT_EQ(g.NormalizedToScreen(0.5f, 0.25f), (eng::Vec2{100, 75}));
    // The IME box: screen pixels (y up) back to window units (y down).
    EXPECT_EQ(g.ScreenToWindow({20, 60, 40, 20}), (eng::PixelRect{10, 10, 20, 10}));
}

}  // namespace
