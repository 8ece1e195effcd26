// Draw cost of a battle-sized frame through SDL's software renderer on one core: the
// background and about 150 sprites (ten rigs of twelve parts, arrows, platforms, coins), bowstrings, a HUD of
// 20 labels and a few images, at the logical 1280x720. Reports the time per frame and the heap allocations
// and label renders per frame. BOWDUEL_BENCH_ASSETS=<folder> draws another asset folder's sprites (missing
// art draws as placeholders, which are cheaper).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "AllocCounter.h"
#include "FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render.h"
#include "engine/render/SdlDrawer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui.h"

using namespace engine;

namespace {

const char* kParts[] = {"thanDuoi", "thanTren", "dau", "vatAo", "bapTayTrai", "tay",
                        "bapTay",   "khopNoi",  "dui", "chan",  "banChan",    "tayFake"};

struct DrawWorld {
    Runtime rt{1};
    Scene* scene = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlDrawer> drawer;
    Text* score = nullptr;
    int sprites = 0, texts = 0;

    DrawWorld() {
        Log::setQuiet(true);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the window draws
        if (const char* a = std::getenv("BOWDUEL_BENCH_ASSETS"))
            rt.sprites.setRoot(std::string(a) + "/sprites");
        rt.scenes.registerScene("Bench", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Bench");
        target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(target);
        SDL_RenderSetLogicalSize(sdl, 1280, 720);
        drawer = std::make_unique<SdlDrawer>(sdl);

        auto* cam = scene->createObject("cam");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        // The battle background, scaled to fill the view.
        auto* bg = scene->createObject("background");
        const Sprite* bgs = loadSprite(*scene, "bg/battle");
        float k = std::max(20.f / bgs->size().x, 11.25f / bgs->size().y);
        bg->transform()->setLocalScale({k, k, 1.f});
        bg->addComponent<SpriteRenderer>(bgs)->setSortingLayerName("Background");
        // Ten combatants: the hero on the left, nine enemies on the right.
        const char* sets[] = {"hero0", "enemy_darkMan", "enemy_darkGhost", "enemy_skeletonWarrior",
                              "enemy_mummy"};
        for (int c = 0; c < 10; ++c) {
            auto* root = scene->createObject("rig");
            float x = c == 0 ? -6.f : 2.f + float(c % 4) * 2.f;
            root->transform()->setPosition({x, -3.f + float(c / 4) * 3.f});
            root->transform()->setLocalScale({c == 0 ? 0.3f : -0.3f, 0.3f, 1.f});
            for (int p = 0; p < 12; ++p) {
                auto* part = scene->createObject(kParts[p], root);
                part->transform()->setLocalPosition({float(p % 3) * 0.4f - 0.4f, float(p) * 0.6f});
                part->transform()->setLocalRotation(float(p * 7));
                auto* r = part->addComponent<SpriteRenderer>(
                    loadSprite(*scene, std::string(sets[c % 5]) + "/" + kParts[p]));
                r->setSortingLayerName("Character");
                r->setSortingOrder(p);
                ++sprites;
            }
            auto* bow = scene->createObject("string", root);
            auto* l = bow->addComponent<LineRenderer>();
            l->setUseWorldSpace(false);
            l->setPositionCount(3);
            l->setPosition(0, {1, 4});
            l->setPosition(1, {0.8f, 3});
            l->setPosition(2, {1, 2});
        }
        // Arrows in flight and stuck, platforms, coins.
        for (int i = 0; sprites < 150; ++i) {
            auto* o = scene->createObject("thing");
            o->transform()->setPosition({-9.f + float(i % 19), -5.f + float(i / 19) * 1.5f});
            o->transform()->setLocalRotation(float(i * 23));
            const char* key = i % 3 == 0 ? "weapons/arrow_0" : i % 3 == 1 ? "weapons/bow_0" : "hero0/khopNoi";
            o->addComponent<SpriteRenderer>(loadSprite(*scene, key));
            ++sprites;
        }
        // The HUD: 20 labels and a few images.
        auto* canvas = scene->createObject("canvas");
        canvas->addComponent<Canvas>();
        for (int i = 0; i < 20; ++i) {
            auto* o = scene->createObject("label", canvas);
            auto* rt = o->addComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{240, 40});
            rt->setAnchoredPosition({20.f + float(i % 5) * 250.f, -20.f - float(i / 5) * 50.f});
            auto* t = o->addComponent<Text>("Label " + std::to_string(i * 137), 24);
            if (i == 0) score = t;
            auto* img = scene->createObject("icon", o)->addComponent<Image>();
            img->setColor({0, 0, 0, 0.3f});
            ++texts;
        }
    }
    ~DrawWorld() {
        drawer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
};

void BM_DrawBattleFrameSoftware(benchmark::State& state) {
    DrawWorld w;
    for (int i = 0; i < 5; ++i) w.drawer->drawFrame(w.rt.renderers);  // load textures, render labels
    int64_t frames = 0, renders = 0, loads = 0;
    uint64_t allocs0 = bench::allocationCount();
    for (auto _ : state) {
        // The score changes twice a second, as hits land; every other label stays.
        if (frames % 30 == 0) w.score->setText(frames % 60 == 0 ? "Score 1200" : "Score 1250");
        w.drawer->drawFrame(w.rt.renderers);
        renders += w.drawer->stats().textRenders;
        loads += w.drawer->stats().textureLoads;
        ++frames;
    }
    uint64_t allocs = bench::allocationCount() - allocs0;
    state.counters["sprites"] = double(w.drawer->stats().sprites);
    state.counters["texts"] = double(w.drawer->stats().texts);
    state.counters["allocs/frame"] = double(allocs) / double(std::max<int64_t>(1, frames));
    state.counters["imageLoads"] = double(loads);
    state.counters["labelRenders/frame"] = double(renders) / double(std::max<int64_t>(1, frames));
}
BENCHMARK(BM_DrawBattleFrameSoftware)->Unit(benchmark::kMillisecond);

// The models in the headless loop: 150 renderers and a HUD cost the step nothing.
void BM_StepWithRenderModels(benchmark::State& state) {
    DrawWorld w;
    w.rt.steps(5);
    bench::stepFrames(state, w.rt);
}
BENCHMARK(BM_StepWithRenderModels)->Unit(benchmark::kMicrosecond);

}  // namespace
