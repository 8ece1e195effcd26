// The window: SDL2 video, a letterboxed logical field, the fixed-step loop with a catch-up
// cap, input into the runtime's queue, pause, and screenshots for tests.
#include "app/WindowRunner.h"

#include "app/GameHooks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/audio.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core.h"
#include "engine/render.h"
#include "engine/render/SdlDrawer.h"
#include "engine/runtime.h"

namespace app {
namespace {

using engine::PointerEvent;
using engine::Vec2;

constexpr int kMaxStepsPerFrame = 4;
constexpr int kMousePointer = 0;
constexpr int kPadPointer = 10;
constexpr float kPadRadius = 260.f;     // logical pixels of drag at full stick
constexpr float kPadDeadZone = 0.3f;
constexpr float kPadRecentre = 0.2f;

// Everything SDL that the loop owns, released in reverse order on every path out.
struct Video {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool started = false;
    ~Video() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        // Nothing else of SDL in use: let it release the rest too (its D-Bus link, for one).
        if (started && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

bool saveScreenshot(SDL_Renderer* r, const std::string& file) {
    // With a logical size, reading with no rectangle gives the letterboxed field only.
    SDL_Rect vp;
    SDL_RenderGetViewport(r, &vp);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    int w = std::max(1, int(std::lround(vp.w * sx))), h = std::max(1, int(std::lround(vp.h * sy)));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) engine::Log::error("Screenshot {} could not be written ({})", file, SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// The game controller aims like a finger: the stick drags from a virtual press point, the A
// button releases. Start pauses.
struct Pad {
    std::array<SDL_GameController*, 4> open{};
    float x = 0, y = 0;
    bool pressing = false, needRecentre = false;
    Vec2 at;

    void add(int index) {
        for (auto& c : open)
            if (!c) {
                c = SDL_GameControllerOpen(index);
                return;
            }
    }
    void remove(SDL_JoystickID id) {
        for (auto& c : open)
            if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) {
                SDL_GameControllerClose(c);
                c = nullptr;
            }
    }
    ~Pad() {
        for (auto* c : open)
            if (c) SDL_GameControllerClose(c);
    }
};

}  // namespace

namespace {

// With no display SDL falls back to its offscreen driver: a window nobody sees. That counts as
// no display unless the offscreen driver was asked for (tests and CI do).
bool realDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !(driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
             !(asked && SDL_strcasecmp(asked, driver) == 0));
}

}  // namespace

bool displayAvailable() {
    // The libraries SDL probes (Wayland, X) print their own complaints to the error stream.
    std::fflush(stderr);
    int saved = dup(2);
    int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0) dup2(quiet, 2);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const bool ok = started && realDisplay();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (quiet >= 0) close(quiet);
    // Left running when there is one: the window starts on the same connection.
    if (started && !ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

int runWindow(const Options& options, engine::Runtime& rt) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    Video video;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
    video.started = true;
    if (!realDisplay()) return -1;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::info("No game controller support ({}); mouse and touch only.", SDL_GetError());

    const bool screenshot = !options.screenshot.empty();
    const int logicalW = engine::Screen::width(), logicalH = engine::Screen::height();
    video.window = SDL_CreateWindow("bowduel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, logicalW, logicalH,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!video.window) return -1;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (screenshot ? 0 : SDL_RENDERER_PRESENTVSYNC);
    video.renderer = SDL_CreateRenderer(video.window, -1, flags);
    if (!video.renderer) video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_SOFTWARE);
    if (!video.renderer) return -1;
    SDL_RenderSetLogicalSize(video.renderer, logicalW, logicalH);
    SDL_SetWindowMinimumSize(video.window, logicalW / 4, logicalH / 4);

    // The game usually chose the folders already, before building its scenes; choosing them
    // again would forget every sprite and clip the scenes hold.
    if (!options.assets.empty()) {
        if (engine::SpriteRegistry::global().root() != options.assets + "/sprites")
            engine::SpriteRegistry::global().setRoot(options.assets + "/sprites");
        if (engine::AudioClips::global().root() != options.assets + "/sounds")
            engine::AudioClips::global().setRoot(options.assets + "/sounds");
    }
    std::unique_ptr<engine::SdlAudioDevice> audio;
    engine::AudioDevice* previousAudio = rt.services.audio;
    if (!previousAudio) {
        audio = engine::SdlAudioDevice::open();  // logs its one line when there is none
        if (audio) rt.services.audio = audio.get();
    }

    auto drawer = std::make_unique<engine::SdlDrawer>(video.renderer);
    auto updateDetail = [&] {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(video.renderer, &ow, &oh);
        float scale = std::min(float(ow) / float(logicalW), float(oh) / float(logicalH));
        drawer->setDetailScale(std::max(1.f, scale));
    };
    updateDetail();

    Pad pad;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) pad.add(i);

    // Fingers get pointer ids 1..9 in the order they touch.
    std::array<SDL_FingerID, 9> fingers{};
    std::array<bool, 9> fingerUsed{};
    auto fingerPointer = [&](SDL_FingerID f, bool assign) -> int {
        for (size_t i = 0; i < fingers.size(); ++i)
            if (fingerUsed[i] && fingers[i] == f) return int(i) + 1;
        if (!assign) return -1;
        for (size_t i = 0; i < fingers.size(); ++i)
            if (!fingerUsed[i]) {
                fingerUsed[i] = true;
                fingers[i] = f;
                return int(i) + 1;
            }
        return -1;
    };
    std::array<bool, 11> held{};  // pointers pressed as far as the game knows

    bool paused = false;
    auto escapePauses = [&rt] {
        const app::GameHooks& hooks = app::gameHooks();
        return !hooks.escapePauses || hooks.escapePauses(rt);
    };
    double acc = 0.0;
    Uint64 freq = SDL_GetPerformanceFrequency(), prev = SDL_GetPerformanceCounter();
    auto setPaused = [&](bool p) {
        if (p == paused) return;
        paused = p;
        if (rt.services.audio) rt.services.audio->pauseAll(p);
        // Resume from now: no burst of catch-up steps for the time spent paused.
        acc = 0.0;
        prev = SDL_GetPerformanceCounter();
    };
    auto pointer = [&](PointerEvent::Type type, Vec2 at, int id) {
        if (id < 0 || id >= int(held.size())) return;
        if (paused) {
            // Only the release of a press the game has seen goes through, so that nothing
            // stays pressed after the pause; presses and drags wait for the resume.
            if (type != PointerEvent::Type::Up || !held[size_t(id)]) return;
        }
        if (type == PointerEvent::Type::Move && !held[size_t(id)]) return;
        held[size_t(id)] = type != PointerEvent::Type::Up;
        rt.input.queuePointer({type, at, id});
    };

    const int64_t startFrame = rt.time.frameCount;
    int exitCode = 0;
    bool running = true;
    while (running && !rt.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateDetail();
                    if (!screenshot &&
                        (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED))
                        setPaused(true);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    bool down = e.type == SDL_KEYDOWN;
                    SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_PAUSE) {
                        if (k != SDLK_PAUSE && !paused && !escapePauses()) {
                            if (!e.key.repeat) rt.input.queueKey({int(SDLK_ESCAPE), down});
                            break;
                        }
                        if (down && !e.key.repeat) setPaused(!paused);
                        break;
                    }
                    if (e.key.repeat || (paused && down)) break;
                    rt.input.queueKey({int(k), down});
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    if (paused && e.type == SDL_MOUSEBUTTONDOWN) {
                        setPaused(false);  // a click on the pause screen resumes
                        break;
                    }
                    pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                            {float(e.button.x), float(e.button.y)}, kMousePointer);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    pointer(PointerEvent::Type::Move, {float(e.motion.x), float(e.motion.y)}, kMousePointer);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // With a logical size, SDL reports touches normalised to the logical field.
                    Vec2 at{e.tfinger.x * float(logicalW), e.tfinger.y * float(logicalH)};
                    int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                    if (id < 0) break;
                    if (e.type == SDL_FINGERDOWN) {
                        if (paused) {
                            setPaused(false);
                            break;
                        }
                        pointer(PointerEvent::Type::Down, at, id);
                    } else if (e.type == SDL_FINGERMOTION) {
                        pointer(PointerEvent::Type::Move, at, id);
                    } else {
                        pointer(PointerEvent::Type::Up, at, id);
                        fingerUsed[size_t(id - 1)] = false;
                    }
                    break;
                }
                case SDL_CONTROLLERDEVICEADDED:
                    pad.add(e.cdevice.which);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    pad.remove(e.cdevice.which);
                    break;
                case SDL_CONTROLLERAXISMOTION:
                    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.x = float(e.caxis.value) / 32767.f;
                    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.y = float(e.caxis.value) / 32767.f;
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP: {
                    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                    const auto b = e.cbutton.button;
                    if (b == SDL_CONTROLLER_BUTTON_START) {
                        if (down) setPaused(!paused);
                    } else if (b == SDL_CONTROLLER_BUTTON_A && pad.pressing) {
                        if (down) {
                            pointer(PointerEvent::Type::Up, pad.at, kPadPointer);
                            pad.pressing = false;
                            pad.needRecentre = true;
                        }
                    } else if (!paused) {
                        // The menus' keys: the D-pad moves the focus, A presses, B goes back.
                        int key = 0;
                        if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) key = SDLK_UP;
                        if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) key = SDLK_DOWN;
                        if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) key = SDLK_LEFT;
                        if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) key = SDLK_RIGHT;
                        if (b == SDL_CONTROLLER_BUTTON_A) key = SDLK_RETURN;
                        if (b == SDL_CONTROLLER_BUTTON_B) {
                            if (escapePauses()) {
                                if (down) setPaused(true);
                            } else {
                                key = SDLK_ESCAPE;
                            }
                        }
                        if (key) rt.input.queueKey({key, down});
                    }
                    break;
                }
                default:
                    break;
            }
        }
        if (!running) break;

        // The stick: a press at the field's centre once it leaves the dead zone, then drags.
        float mag = std::sqrt(pad.x * pad.x + pad.y * pad.y);
        if (pad.needRecentre && mag < kPadRecentre) pad.needRecentre = false;
        if (!paused && !pad.pressing && !pad.needRecentre && mag > kPadDeadZone) {
            pad.pressing = true;
            pad.at = {logicalW * 0.5f, logicalH * 0.5f};
            pointer(PointerEvent::Type::Down, pad.at, kPadPointer);
        }
        if (pad.pressing && !paused) {
            Vec2 to{logicalW * 0.5f + std::clamp(pad.x, -1.f, 1.f) * kPadRadius,
                    logicalH * 0.5f + std::clamp(pad.y, -1.f, 1.f) * kPadRadius};
            if (to.x != pad.at.x || to.y != pad.at.y) {
                pad.at = to;
                pointer(PointerEvent::Type::Move, to, kPadPointer);
            }
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double real = std::min(0.25, double(now - prev) / double(freq));
        prev = now;
        rt.time.realtimeSinceStartup += real;
        rt.time.reportRealFrame(float(real));
        if (!paused) {
            if (screenshot) {
                // One step per picture, as fast as it renders: the shot shows frame N exactly.
                if (rt.time.frameCount - startFrame < std::max(0, options.frames)) rt.step();
            } else {
                acc += real;
                int n = 0;
                while (acc >= engine::Time::kFixedStep && n < kMaxStepsPerFrame && !rt.quitRequested()) {
                    rt.step();
                    acc -= engine::Time::kFixedStep;
                    ++n;
                }
                if (n == kMaxStepsPerFrame) acc = std::min(acc, engine::Time::kFixedStep);  // too slow: drop time
            }
        }

        drawer->drawFrame();
        if (paused) {
            drawer->fillRect(0, 0, float(logicalW), float(logicalH), {0.f, 0.f, 0.f, 0.55f});
            drawer->drawLabel("Paused", logicalW * 0.5f, logicalH * 0.45f, 64, engine::Color::white());
            drawer->drawLabel("Press Esc or click to resume", logicalW * 0.5f, logicalH * 0.58f, 28,
                              {1.f, 1.f, 1.f, 0.85f}, false);
        }
        int64_t stepped = rt.time.frameCount - startFrame;
        if (screenshot && stepped >= std::max(0, options.frames)) {
            exitCode = saveScreenshot(video.renderer, options.screenshot) ? 0 : 1;
            running = false;
        }
        SDL_RenderPresent(video.renderer);
        if (!screenshot && options.frames >= 0 && stepped >= options.frames) running = false;

        if (!screenshot) {
            // Hold the display rate at the target (vsync may already do it).
            int target = std::max(1, rt.time.targetFrameRate);
            double spent = double(SDL_GetPerformanceCounter() - now) / double(freq);
            double wait = 1.0 / target - spent;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
        }
    }

    drawer.reset();
    if (audio) {
        rt.services.audio = previousAudio;
        audio.reset();
    }
    return exitCode;
}

}  // namespace app
