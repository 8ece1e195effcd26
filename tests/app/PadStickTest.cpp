// The gamepad's stick in a real window (the offscreen driver) with a virtual controller: on a
// menu it steps the focus like the D-pad, one step per push, and never presses the screen; on
// the battle's field it aims, a press from the centre that drags. And the keyboard's own
// repeats: a held arrow or Tab walks on, a held Enter presses once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/GameHooks.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The video and input libraries a window loads keep allocations of their own past the end (the
// window tests run the game with leak checks off for the same reason); the game's own leaks are
// checked by the headless round trips.
struct LibraryAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
    LibraryAllocationsIgnored() { __lsan_disable(); }
    ~LibraryAllocationsIgnored() { __lsan_enable(); }
#else
    ~LibraryAllocationsIgnored() {}  // a scope guard, not an unused value
#endif
};

// Pushes the stick right at two frames and lets it go in between, and records what the game got.
struct StickDriver : engine::Component, engine::InputHandler {
    SDL_Joystick* stick = nullptr;
    std::vector<int> keysDown;
    int pointers = 0;
    int frame = 0;
    bool onPointer(const engine::PointerEvent&) override {
        ++pointers;
        return true;
    }
    bool onKey(const engine::KeyEvent& e) override {
        if (e.down) keysDown.push_back(e.key);
        return true;
    }
    void onEnable() override { engine::Runtime::get().input.addHandler(this); }
    void onDisable() override { engine::Runtime::get().input.removeHandler(this); }
    void update() override {
        ++frame;
        Sint16 x = 0;
        if ((frame >= 4 && frame < 10) || (frame >= 16 && frame < 22)) x = 32767;
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, x);
    }
};

// Holds Down, then Enter, as the system reports a held key: one press, then repeats.
struct HeldKeys : engine::Component, engine::InputHandler {
    std::vector<int> keysDown;
    int frame = 0;
    bool onPointer(const engine::PointerEvent&) override { return false; }
    bool onKey(const engine::KeyEvent& e) override {
        if (e.down) keysDown.push_back(e.key);
        return true;
    }
    void onEnable() override { engine::Runtime::get().input.addHandler(this); }
    void onDisable() override { engine::Runtime::get().input.removeHandler(this); }
    static void push(SDL_Keycode key, bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void update() override {
        ++frame;
        if (frame >= 3 && frame < 6) push(SDLK_DOWN, frame > 3);
        if (frame >= 8 && frame < 11) push(SDLK_RETURN, frame > 8);
    }
};

}  // namespace

TEST(PadStick, AHeldArrowWalksOnAndAHeldEnterPressesOnce) {
    LibraryAllocationsIgnored quiet;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // no GL driver in the test's own process
    const auto png =
        std::filesystem::temp_directory_path() / ("bowduel_keys_" + std::to_string(getpid()) + ".png");
    engine::Log::setQuiet(true);
    engine::Runtime rt{3};
    HeldKeys* keys = nullptr;
    rt.scenes.registerScene(
        "Home", [&](engine::Scene& s) { keys = s.createObject("keys")->addComponent<HeldKeys>(); });
    rt.scenes.loadSceneNow("Home");
    app::Options o;
    o.frames = 16;
    o.screenshot = png.string();  // one step per frame
    ASSERT_EQ(app::runWindow(o, rt), 0);
    engine::Log::setQuiet(false);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->keysDown, (std::vector<int>{SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}));
    std::filesystem::remove(png);
}

TEST(PadStick, OnAMenuItStepsTheFocusAndOnTheFieldItAims) {
    LibraryAllocationsIgnored quiet;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // no GL driver in the test's own process
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));

    app::GameHooks saved = app::gameHooks();
    // As the game has it: the battle's field takes the stick when no popup shows.
    app::gameHooks().escapePauses = [](engine::Runtime& rt) {
        return rt.scenes.activeScene() && rt.scenes.activeScene()->name() == "GamePlay";
    };
    const auto png =
        std::filesystem::temp_directory_path() / ("bowduel_pad_" + std::to_string(getpid()) + ".png");
    for (const char* sceneName : {"Home", "GamePlay"}) {
        SCOPED_TRACE(sceneName);
        engine::Log::setQuiet(true);
        engine::Runtime rt{3};
        StickDriver* driver = nullptr;
        rt.scenes.registerScene(sceneName, [&](engine::Scene& s) {
            driver = s.createObject("driver")->addComponent<StickDriver>();
            driver->stick = stick;
        });
        rt.scenes.loadSceneNow(sceneName);
        app::Options o;
        o.frames = 30;
        o.screenshot = png.string();  // one step per frame
        ASSERT_EQ(app::runWindow(o, rt), 0);
        ASSERT_NE(driver, nullptr);
        if (std::string(sceneName) == "Home") {
            EXPECT_EQ(driver->keysDown, (std::vector<int>{SDLK_RIGHT, SDLK_RIGHT})) << "one step per push";
            EXPECT_EQ(driver->pointers, 0);
        } else {
            EXPECT_TRUE(driver->keysDown.empty());
            EXPECT_GT(driver->pointers, 2);  // a press, its drag
        }
        engine::Log::setQuiet(false);
    }
    app::gameHooks() = saved;
    std::filesystem::remove(png);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
}
