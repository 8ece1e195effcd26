// The window: SDL2 video, a letterboxed logical field, the fixed-step loop with a catch-up
// cap, input into the runtime's queue, pause, and screenshots for tests.
#include "app/WindowRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/heap.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/GameHooks.h"
#include "app/StartupTrace.h"
#include "engine/audio.h"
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
constexpr int kPadPointer = engine::kPadPointerId;
constexpr float kPadRadius = 260.f;  // logical pixels of drag at full stick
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

// The game controller aims like a finger on the battle's field: the stick drags from a virtual
// press point, the A button releases. On the menus (and over the battle's popups) the stick
// steps the focus like the D-pad, one step per push. Start pauses. Its keys are marked as the
// pad's, so the game can tell it from the keyboard (the battle's hint, the D-pad on the field).
struct Pad {
    std::array<SDL_GameController*, 4> open{};
    float x = 0, y = 0;
    bool pressing = false, needRecentre = false;
    int menuKey = 0;  // the arrow the stick holds down on a menu, 0 when centred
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

namespace {

// One window session: opened, then run frame by frame through its named steps (events, pad
// aim, fixed steps, present) until quit or the frame limit. Members are released in reverse:
// the drawer first, the controllers, then the window and SDL itself.
class WindowLoop {
  public:
    WindowLoop(const Options& options, engine::Runtime& rt)
        : options_(options),
          rt_(rt),
          screenshot_(!options.screenshot.empty()),
          logicalW_(engine::Screen::width()),
          logicalH_(engine::Screen::height()) {}
    ~WindowLoop() { drawer_.reset(); }
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // False when no display can be opened; the runtime is untouched then.
    bool open(const std::function<void()>& alongside);
    int run();
    // One displayed frame (events, pad aim, fixed steps, present); false once the loop is over.
    bool frame();
    int exitCode() const { return exitCode_; }

  private:
    void pollEvents();
    void handleEvent(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void handleControllerButton(Uint8 button, bool down);
    void aimWithPad();
    void fixedSteps(double real);
    void present();
    void holdFrameRate(Uint64 frameStart) const;

    void updateDetail();
    void setPaused(bool p);
    bool escapePauses() const;
    void pointer(PointerEvent::Type type, Vec2 at, int id);
    int fingerPointer(SDL_FingerID f, bool assign);
    int64_t stepped() const { return rt_.time.frameCount - startFrame_; }

    const Options& options_;
    engine::Runtime& rt_;
    const bool screenshot_;
    const int logicalW_, logicalH_;

    Video video_;
    std::unique_ptr<engine::SdlDrawer> drawer_;
    Pad pad_;

    // Fingers get pointer ids 1..9 in the order they touch.
    std::array<SDL_FingerID, 9> fingers_{};
    std::array<bool, 9> fingerUsed_{};
    std::array<bool, 11> held_{};  // pointers pressed as far as the game knows
    Vec2 mouse_;                   // where the mouse was last seen, in logical pixels (for the wheel)

    bool paused_ = false;
    bool running_ = true;
    int exitCode_ = 0;
    double acc_ = 0.0;
    Uint64 freq_ = 0, prev_ = 0;
    int64_t startFrame_ = 0;
    uint64_t drawnScene_ = 0;  // the id of the scene last drawn (ids start at 1)
};

namespace {

// Runs a job on an SDL thread (SDL frees what it kept for the thread when it ends) and waits
// for it when it goes out of scope; runs it at once when no thread can be made.
class SideJob {
  public:
    explicit SideJob(const std::function<void()>& job) : job_(job) {
        if (!job_) return;
        thread_ = SDL_CreateThread(&SideJob::run, "bowduel-side", this);
        if (!thread_) job_();
    }
    ~SideJob() { finish(); }
    void finish() {
        if (thread_) SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
    }
    SideJob(const SideJob&) = delete;
    SideJob& operator=(const SideJob&) = delete;

  private:
    static int run(void* self) {
        static_cast<SideJob*>(self)->job_();
        return 0;
    }
    const std::function<void()>& job_;
    SDL_Thread* thread_ = nullptr;
};

}  // namespace

bool WindowLoop::open(const std::function<void()>& alongside) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    video_.started = true;
    if (!realDisplay()) return false;
    startupTrace::mark("video");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::info("No game controller support ({}); mouse and touch only.", SDL_GetError());

    // Everything is drawn in painter's order: no depth buffer (on a software GL it is another
    // 3 MB the size of the window).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    video_.window = SDL_CreateWindow("bowduel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, logicalW_,
                                     logicalH_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!video_.window) return false;
    startupTrace::mark("game controllers and window");
    // The game usually chose the folders already, before building its scenes; choosing them
    // again would forget every sprite and clip the scenes hold.
    if (!options_.assets.empty()) {
        if (rt_.sprites.root() != options_.assets + "/sprites")
            rt_.sprites.setRoot(options_.assets + "/sprites");
        if (rt_.clips.root() != options_.assets + "/sounds") rt_.clips.setRoot(options_.assets + "/sounds");
    }

    // Making the renderer takes a while (a GL context, its shaders): the caller's side job runs
    // meanwhile, and the first scene's images are rasterised at the detail the window's pixels
    // give. Video and input are up by now, so the side job starts no subsystem they share.
    SideJob side(alongside);
    drawer_ = std::make_unique<engine::SdlDrawer>(nullptr);
    drawer_->setFonts(rt_.fonts);
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(video_.window, &pw, &ph);
    drawer_->setDetailScale(
        std::max(1.f, std::min(float(pw) / float(logicalW_), float(ph) / float(logicalH_))));
    drawer_->prefetchImages(rt_.renderers);
    startupTrace::mark("images asked for");

    // SDL's OpenGL renderer compiles a dozen shader programs up front (most for video formats
    // we never draw); the fixed-function path draws our textured, tinted and blended quads
    // alike and, on a software GL, keeps about 8 MB less. A setting in the environment wins.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, "0", SDL_HINT_DEFAULT);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (screenshot_ ? 0 : SDL_RENDERER_PRESENTVSYNC);
    video_.renderer = SDL_CreateRenderer(video_.window, -1, flags);
    if (!video_.renderer) video_.renderer = SDL_CreateRenderer(video_.window, -1, SDL_RENDERER_SOFTWARE);
    if (!video_.renderer) return false;
    if (startupTrace::enabled()) {
        SDL_RendererInfo info;
        startupTrace::mark("renderer", SDL_GetRendererInfo(video_.renderer, &info) == 0 ? info.name : "?");
    }
    SDL_RenderSetLogicalSize(video_.renderer, logicalW_, logicalH_);
    SDL_SetWindowMinimumSize(video_.window, logicalW_ / 4, logicalH_ / 4);
    drawer_->setRenderer(video_.renderer);
    updateDetail();
    side.finish();

    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) pad_.add(i);
    return true;
}

int WindowLoop::run() {
    while (frame()) {
    }
    return exitCode_;
}

bool WindowLoop::frame() {
    if (freq_ == 0) {
        freq_ = SDL_GetPerformanceFrequency();
        prev_ = SDL_GetPerformanceCounter();
        startFrame_ = rt_.time.frameCount;
    }
    if (!running_ || rt_.quitRequested()) return false;
    pollEvents();
    if (!running_) return false;
    aimWithPad();

    Uint64 now = SDL_GetPerformanceCounter();
    double real = std::min(0.25, double(now - prev_) / double(freq_));
    prev_ = now;
    rt_.time.realtimeSinceStartup += real;
    rt_.time.reportRealFrame(float(real));
    Uint64 t0 = SDL_GetPerformanceCounter();
    [[maybe_unused]] const int64_t stepsBefore = rt_.time.frameCount;
    if (!paused_) fixedSteps(real);
    Uint64 t1 = SDL_GetPerformanceCounter();
    present();
    Uint64 t2 = SDL_GetPerformanceCounter();
    if (startupTrace::enabled() && stepped() < 20) {  // the start-up's frames, one by one
        char b[96];
        std::snprintf(b, sizeof b, "frame %lld: step %.1f ms, draw+present %.1f ms", (long long)stepped(),
                      double(t1 - t0) * 1000.0 / double(freq_), double(t2 - t1) * 1000.0 / double(freq_));
        startupTrace::mark(b);
    }
#ifdef __EMSCRIPTEN__
    // For the page's measurements: the fixed steps' time and count, the draw's, the heap's size.
    EM_ASM(
        {
            if (Module.onFrameTimed) Module.onFrameTimed($0, $1, $2, $3);
        },
        double(t1 - t0) * 1000.0 / double(freq_), int(rt_.time.frameCount - stepsBefore),
        double(t2 - t1) * 1000.0 / double(freq_), double(emscripten_get_heap_size()));
#endif
    if (!screenshot_ && options_.frames >= 0 && stepped() >= options_.frames) running_ = false;
#ifndef __EMSCRIPTEN__  // the browser calls once per display frame
    if (!screenshot_) holdFrameRate(now);
#endif
    return running_ && !rt_.quitRequested();
}

void WindowLoop::updateDetail() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(video_.renderer, &ow, &oh);
    float scale = std::min(float(ow) / float(logicalW_), float(oh) / float(logicalH_));
    drawer_->setDetailScale(std::max(1.f, scale));
}

int WindowLoop::fingerPointer(SDL_FingerID f, bool assign) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == f) return int(i) + 1;
    if (!assign) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = f;
            return int(i) + 1;
        }
    return -1;
}

bool WindowLoop::escapePauses() const {
    const app::GameHooks& hooks = app::gameHooks();
    return !hooks.escapePauses || hooks.escapePauses(rt_);
}

void WindowLoop::setPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    if (rt_.services.audio) rt_.services.audio->pauseAll(p);
    // Resume from now: no burst of catch-up steps for the time spent paused.
    acc_ = 0.0;
    prev_ = SDL_GetPerformanceCounter();
}

void WindowLoop::pointer(PointerEvent::Type type, Vec2 at, int id) {
    if (id < 0 || id >= int(held_.size())) return;
    if (paused_) {
        // Only the release of a press the game has seen goes through, so that nothing
        // stays pressed after the pause; presses and drags wait for the resume.
        if (type != PointerEvent::Type::Up || !held_[size_t(id)]) return;
    }
    if (type == PointerEvent::Type::Move && !held_[size_t(id)]) return;
    held_[size_t(id)] = type != PointerEvent::Type::Up;
    rt_.input.queuePointer({type, at, id});
}

void WindowLoop::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void WindowLoop::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateDetail();
#ifdef __EMSCRIPTEN__
            // A page loses the focus to its own browser's bar; it pauses only when hidden (SDL
            // also says hidden once while the page starts, when it is not).
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN && EM_ASM_INT(return document.hidden ? 1 : 0;))
                setPaused(true);
#else
            if (!screenshot_ &&
                (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED))
                setPaused(true);
#endif
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (paused_ && e.type == SDL_MOUSEBUTTONDOWN) {
                setPaused(false);  // a click on the pause screen resumes
                break;
            }
            mouse_ = {float(e.button.x), float(e.button.y)};
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                    {float(e.button.x), float(e.button.y)}, kMousePointer);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = {float(e.motion.x), float(e.motion.y)};
            pointer(PointerEvent::Type::Move, {float(e.motion.x), float(e.motion.y)}, kMousePointer);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID || paused_) break;
            {
                // Notches away from the player are positive unless the system turns them round.
                float dy = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                if (dy != 0.f) rt_.input.queueWheel({mouse_, dy});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e.tfinger, e.type);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            pad_.add(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pad_.remove(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad_.x = float(e.caxis.value) / 32767.f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad_.y = float(e.caxis.value) / 32767.f;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

void WindowLoop::handleKey(const SDL_KeyboardEvent& key, bool down) {
    SDL_Keycode k = key.keysym.sym;
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_PAUSE) {
        if (k != SDLK_PAUSE && !paused_ && !escapePauses()) {
            if (!key.repeat) rt_.input.queueKey({int(SDLK_ESCAPE), down});
            return;
        }
        if (down && !key.repeat) setPaused(!paused_);
        return;
    }
    // A held arrow or Tab walks on through a menu; a held Enter or Space presses only once.
    const bool walks = k == SDLK_UP || k == SDLK_DOWN || k == SDLK_LEFT || k == SDLK_RIGHT || k == SDLK_TAB;
    if ((key.repeat && !walks) || (paused_ && down)) return;
    rt_.input.queueKey({int(k), down});
}

void WindowLoop::handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    // With a logical size, SDL reports touches normalised to the logical field.
    Vec2 at{finger.x * float(logicalW_), finger.y * float(logicalH_)};
    int id = fingerPointer(finger.fingerId, type == SDL_FINGERDOWN);
    if (id < 0) return;
    if (type == SDL_FINGERDOWN) {
        if (paused_) {
            setPaused(false);
            return;
        }
        pointer(PointerEvent::Type::Down, at, id);
    } else if (type == SDL_FINGERMOTION) {
        pointer(PointerEvent::Type::Move, at, id);
    } else {
        pointer(PointerEvent::Type::Up, at, id);
        fingerUsed_[size_t(id - 1)] = false;
    }
}

void WindowLoop::handleControllerButton(Uint8 b, bool down) {
    if (b == SDL_CONTROLLER_BUTTON_START) {
        if (down) setPaused(!paused_);
    } else if (b == SDL_CONTROLLER_BUTTON_A && pad_.pressing) {
        if (down) {
            pointer(PointerEvent::Type::Up, pad_.at, kPadPointer);
            pad_.pressing = false;
            pad_.needRecentre = true;
        }
    } else if (!paused_) {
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
        if (key) rt_.input.queueKey({key, down, true});
    }
}

// The stick: a press at the field's centre once it leaves the dead zone, then drags.
void WindowLoop::aimWithPad() {
    float mag = std::sqrt(pad_.x * pad_.x + pad_.y * pad_.y);
    if (pad_.needRecentre && mag < kPadRecentre) pad_.needRecentre = false;
    // Off the field a press would land on whatever button sits at the centre of the screen and
    // hide the focus frame: there the stick is an arrow key.
    const bool menu = !pad_.pressing && !escapePauses();
    if (menu || pad_.menuKey) {
        int key = 0;
        if (menu && !paused_ && mag > kPadDeadZone)
            key = std::fabs(pad_.x) >= std::fabs(pad_.y) ? (pad_.x > 0.f ? SDLK_RIGHT : SDLK_LEFT)
                                                         : (pad_.y > 0.f ? SDLK_DOWN : SDLK_UP);
        if (mag < kPadRecentre || !menu)
            key = 0;
        else if (pad_.menuKey)
            key = pad_.menuKey;  // held: one step per push
        if (key != pad_.menuKey) {
            if (pad_.menuKey) rt_.input.queueKey({pad_.menuKey, false, true});
            if (key) rt_.input.queueKey({key, true, true});
            pad_.menuKey = key;
        }
        if (menu) {
            // Back on the field the stick starts a press only from the centre.
            if (mag >= kPadRecentre) pad_.needRecentre = true;
            return;
        }
    }
    if (!paused_ && !pad_.pressing && !pad_.needRecentre && mag > kPadDeadZone) {
        pad_.pressing = true;
        pad_.at = {logicalW_ * 0.5f, logicalH_ * 0.5f};
        pointer(PointerEvent::Type::Down, pad_.at, kPadPointer);
    }
    if (pad_.pressing && !paused_) {
        Vec2 to{logicalW_ * 0.5f + std::clamp(pad_.x, -1.f, 1.f) * kPadRadius,
                logicalH_ * 0.5f + std::clamp(pad_.y, -1.f, 1.f) * kPadRadius};
        if (to.x != pad_.at.x || to.y != pad_.at.y) {
            pad_.at = to;
            pointer(PointerEvent::Type::Move, to, kPadPointer);
        }
    }
}

void WindowLoop::fixedSteps(double real) {
    if (screenshot_) {
        // One step per picture, as fast as it renders: the shot shows frame N exactly.
        if (stepped() < std::max(0, options_.frames)) rt_.step();
        return;
    }
    acc_ += real;
    int n = 0;
    // A run of --frames N ends after N steps even when a slow frame catches up several at once.
    const bool counted = options_.frames >= 0;
    while (acc_ >= engine::Time::kFixedStep && n < kMaxStepsPerFrame && !rt_.quitRequested() &&
           !(counted && stepped() >= options_.frames)) {
        rt_.step();
        acc_ -= engine::Time::kFixedStep;
        ++n;
    }
    if (n == kMaxStepsPerFrame) acc_ = std::min(acc_, engine::Time::kFixedStep);  // too slow: drop time
}

void WindowLoop::present() {
    // A scene just built brings many new images: rasterise them side by side first. Told apart
    // by id, not address: a scene built where the last one was freed is still a new scene.
    const engine::Scene* scene = rt_.scenes.activeScene();
    const uint64_t sceneId = scene ? scene->id() : 0;
    const bool newScene = sceneId != drawnScene_;
    if (newScene) {
        // The first scene's were asked for in open().
        if (drawnScene_) drawer_->prefetchImages(rt_.renderers);
        drawnScene_ = sceneId;
    }
    drawer_->drawFrame(rt_.renderers);
    if (paused_) {
        drawer_->fillRect(0, 0, float(logicalW_), float(logicalH_), {0.f, 0.f, 0.f, 0.55f});
        std::string title = "Paused", hint = "Press Esc or click to resume";
        if (const GameHooks& hooks = gameHooks(); hooks.pauseWords) hooks.pauseWords(rt_, title, hint);
        drawer_->drawLabel(title, logicalW_ * 0.5f, logicalH_ * 0.45f, 64, engine::Color::white());
        drawer_->drawLabel(hint, logicalW_ * 0.5f, logicalH_ * 0.58f, 28, {1.f, 1.f, 1.f, 0.85f}, false);
    }
    if (screenshot_ && stepped() >= std::max(0, options_.frames)) {
        bool bare = true;
        if (!options_.screenshotBare.empty()) {
            // The same frame once more without its labels, then drawn whole again for the shot.
            drawer_->setTextsHidden(true);
            drawer_->drawFrame(rt_.renderers);
            drawer_->setTextsHidden(false);
            bare = saveScreenshot(video_.renderer, options_.screenshotBare);
            drawer_->drawFrame(rt_.renderers);
        }
        exitCode_ = bare && saveScreenshot(video_.renderer, options_.screenshot) ? 0 : 1;
        running_ = false;
    }
    SDL_RenderPresent(video_.renderer);
    if (newScene) startupTrace::mark("first frame of", scene ? scene->name().c_str() : "no scene");
#ifdef __EMSCRIPTEN__
    // The page times its start-up by this.
    if (newScene && scene)
        EM_ASM(
            {
                if (Module.onScenePresented) Module.onScenePresented(UTF8ToString($0));
            },
            scene->name().c_str());
#endif
}

// Hold the display rate at the target (vsync may already do it).
void WindowLoop::holdFrameRate(Uint64 frameStart) const {
    int target = std::max(1, rt_.time.targetFrameRate);
    double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(freq_);
    double wait = 1.0 / target - spent;
    if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
}

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    std::unique_ptr<WindowLoop> loop;
    std::function<int(int)> ended;
};
void browserFrame(void* arg) {
    auto* b = static_cast<BrowserLoop*>(arg);
    if (b->loop->frame()) return;
    emscripten_cancel_main_loop();
    int rc = b->loop->exitCode();
    b->loop.reset();
    if (b->ended) rc = b->ended(rc);
    delete b;
    emscripten_force_exit(rc);
}
}  // namespace
#endif

int runWindow(const Options& options, engine::Runtime& rt, const std::function<void()>& alongside,
              const std::function<int(int)>& ended) {
#ifdef __EMSCRIPTEN__
    // The page calls one frame per display frame. This call does not return: the caller's
    // frame stays as it is while the page runs, but this one's is given back, so the loop
    // lives on the heap.
    auto* browser = new BrowserLoop{std::make_unique<WindowLoop>(options, rt), ended};
    if (!browser->loop->open(alongside)) {
        delete browser;
        return -1;
    }
    emscripten_set_main_loop_arg(&browserFrame, browser, 0, 1);
    return 0;
#else
    (void)ended;
    WindowLoop loop(options, rt);
    if (!loop.open(alongside)) return -1;
    return loop.run();
#endif
}

}  // namespace app
