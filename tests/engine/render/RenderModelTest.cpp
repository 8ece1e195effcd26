/*
 * Checks what the 2D render model works out before anything is drawn: sprite sizes, world bounds,
 * draw order, camera mapping and line points. Tests put objects with components into a scene
 * loaded by a Runtime, and the active renderers are then read back, sorted, from that runtime's
 * registry. Sprites mostly come from a separate registry over the tests' data folder. The log is
 * captured because several fallbacks show themselves in a line there. Two tests add a second
 * SceneManager that shares the runtime's clock, tweens and input but not the registry under test,
 * to show that runs stay apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Found from the path the compiler recorded for this source, so the source tree must still be
// there when the tests run.
std::string dataDir() { return (std::filesystem::path(__FILE__).parent_path() / "data").string(); }

struct RenderFixture : ::testing::Test {
    Runtime rt{7};
    Scene* scene = nullptr;
    SpriteRegistry sprites{dataDir()};
    void SetUp() override {
        Log::setQuiet(true);
        Log::startCapture();
        rt.scenes.registerScene("T", [](Scene&) {});
        // The name has to be registered first. The pointer is borrowed from the runtime and is not
        // freed here.
        scene = rt.scenes.loadSceneNow("T");
    }
    void TearDown() override {
        Log::stopCapture();
        Log::setQuiet(false);
    }
};

// The tolerance takes up float rounding, as after a turn by 90 degrees.
void near(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST_F(RenderFixture, SpritesResolveFromHeadersAndManifest) {
    struct Case {
        const char* key;
        int w, h;
        Vec2 pivot;
        float ppu;
    };
    for (auto c :
         {Case{"set/box", 40, 20, {0.5f, 0.5f}, 100}, Case{"set/viewbox_only", 32, 48, {0.5f, 0.5f}, 100},
          Case{"set/pivoted", 200, 100, {0.5f, 0.f}, 50}}) {
        SCOPED_TRACE(c.key);
        const Sprite* s = sprites.get(c.key);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->placeholder);
        EXPECT_EQ(s->width, c.w);
        EXPECT_EQ(s->height, c.h);
        near(s->pivot, c.pivot);
        EXPECT_FLOAT_EQ(s->pixelsPerUnit, c.ppu);
    }
    EXPECT_EQ(sprites.get("set/box")->name(), "box");
    EXPECT_EQ(sprites.get("set/box"), sprites.get("set/box"));  // loaded once
    // The only complaint: the manifest entry with a negative ppu, named.
    ASSERT_EQ(Log::captured().size(), 1u);
    // The line is there before this sprite is first asked for, so it comes from reading the
    // manifest. The entry then falls back to 100 pixels per unit.
    EXPECT_NE(Log::captured()[0].find("set/bad_ppu"), std::string::npos);
    EXPECT_FLOAT_EQ(sprites.get("set/bad_ppu")->pixelsPerUnit, 100.f);
}

TEST_F(RenderFixture, MissingOrBrokenSpriteIsAPlaceholderWithOneLine) {
    const Sprite* m = sprites.get("hero9/dau");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->placeholder);
    EXPECT_EQ(m->name(), "dau");
    // A second request must find the placeholder kept from the first and write no second line.
    sprites.get("hero9/dau");
    int lines = 0;
    for (auto& l : Log::captured()) lines += l.find("hero9/dau.svg") != std::string::npos;
    EXPECT_EQ(lines, 1);

    const Sprite* b = sprites.get("set/broken");
    EXPECT_TRUE(b->placeholder);
    EXPECT_TRUE(Log::capturedContains("broken.svg"));
    // tryGet answers null where get would hand out a placeholder.
    EXPECT_EQ(sprites.tryGet("nothing/here"), nullptr);
}

TEST_F(RenderFixture, BrokenManifestIsReportedAndSpritesFallBack) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("bowduel_sprite_manifest_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "set");
    std::filesystem::copy_file(dataDir() + "/set/box.svg", dir / "set/box.svg",
                               std::filesystem::copy_options::overwrite_existing);
    { std::ofstream(dir / "manifest.json") << "{ \"set/box\": { \"w\": 5, "; }
    SpriteRegistry r(dir.string());
    // The cut manifest already holds a whole "w" of 5 before it breaks off, so a width of 40 shows
    // that nothing half read is used.
    const Sprite* s = r.get("set/box");
    EXPECT_EQ(s->width, 40);  // from the SVG, the manifest being unreadable
    EXPECT_TRUE(Log::capturedContains("manifest.json"));
    std::filesystem::remove_all(dir);
}

TEST_F(RenderFixture, SpriteQuadFollowsPivotScaleAndMirror) {
    auto* o = scene->createObject("o");
    auto* r = o->addComponent<SpriteRenderer>(
        sprites.get("set/pivoted"));  // 200x100 px, 50 ppu, pivot bottom centre
    o->transform()->setPosition({1, 2});
    Vec2 lo, hi;
    // 200 px at 50 per unit is 4 wide, 100 px is 2 high. With the pivot at the bottom centre on
    // (1, 2), x runs from 1 - 2 to 1 + 2 and y from 2 to 4.
    r->worldBounds(lo, hi);
    near(lo, {-1, 2});
    near(hi, {3, 4});
    o->transform()->setLocalScale({-1, 1, 1});  // mirrored about the pivot: same box
    r->worldBounds(lo, hi);
    near(lo, {-1, 2});
    near(hi, {3, 4});
    near(r->spriteToWorld().apply({0, 0}), {3, 2});  // the image's left edge is now on the right
    // The turn is counter-clockwise about the pivot: (x, y) becomes (-y, x), so the box from (-2,
    // 0) to (2, 2) becomes (-2, -2) to (0, 2), and adding (1, 2) gives the corners below.
    o->transform()->setRotation(90);
    r->worldBounds(lo, hi);
    near(lo, {-1, 0});
    near(hi, {1, 4});
}

TEST_F(RenderFixture, RegistryListsActiveRenderersInDrawOrder) {
    auto mk = [&](const char* name, const char* layer, int order) {
        auto* o = scene->createObject(name);
        auto* r = o->addComponent<SpriteRenderer>();
        r->setSortingLayerName(layer);
        r->setSortingOrder(order);
        return r;
    };
    auto* ui = mk("ui", "UI", -5);
    auto* back = mk("back", "Background", 100);
    auto* chA = mk("chA", "Character", 2);
    auto* chB = mk("chB", "Character", 1);
    auto* chC = mk("chC", "Character", 1);
    std::vector<Renderer*> order;
    rt.renderers.sorted(order);
    // The layer decides before the order number, so "back" with 100 comes before the characters
    // and "ui" with -5 after them. chB and chC tie at 1 and keep the order in which they were
    // made.
    EXPECT_EQ(order, (std::vector<Renderer*>{back, chB, chC, chA, ui}));

    // Two ways to leave the list without being destroyed: the renderer made invisible, and its
    // object made inactive.
    chB->setVisible(false);
    chA->gameObject()->setActive(false);
    rt.renderers.sorted(order);
    EXPECT_EQ(order, (std::vector<Renderer*>{back, chC, ui}));
    chC->gameObject()->destroy();
    // The list is read after a step, so nothing is promised about a destroyed object's renderer
    // before that.
    rt.step();
    rt.renderers.sorted(order);
    EXPECT_EQ(order, (std::vector<Renderer*>{back, ui}));

    mk("odd", "NoSuchLayer", 0);
    EXPECT_TRUE(Log::capturedContains("NoSuchLayer"));
}

// Each run keeps its own renderers and cameras: scenes handed another registry (another run's)
// are neither drawn nor looked at for the main camera of this one, and the other way round.
TEST_F(RenderFixture, ScenesOfAnotherRunKeepTheirRenderersAndCamerasApart) {
    // Declared before the scene manager that points to it, so it is still alive while that
    // manager's scenes are torn down.
    RenderRegistry otherRenderers;
    SceneManager other(
        SceneContext{nullptr, &rt.time, &rt.uiScheduler, &rt.uiTweens, &rt.input, &otherRenderers});
    other.registerScene("O", [](Scene&) {});
    Scene* otherScene = other.loadSceneNow("O");

    auto camera = [](Scene* s, bool tagged) {
        auto* o = s->createObject("cam");
        if (tagged) o->setTag("MainCamera");
        return o->addComponent<Camera>();
    };
    Camera* otherMain = camera(otherScene, true);
    EXPECT_EQ(Camera::main(*scene), nullptr);  // the other run's tagged camera is not this run's
    // Without a tag this camera still becomes the main one, since its own run has no tagged
    // camera.
    Camera* mine = camera(scene, false);
    EXPECT_EQ(Camera::main(*scene), mine);
    EXPECT_EQ(Camera::main(*otherScene), otherMain);

    auto* r = scene->createObject("r")->addComponent<SpriteRenderer>();
    auto* o = otherScene->createObject("o")->addComponent<SpriteRenderer>();
    std::vector<Renderer*> order;
    rt.renderers.sorted(order);
    EXPECT_EQ(order, (std::vector<Renderer*>{r}));
    otherRenderers.sorted(order);
    EXPECT_EQ(order, (std::vector<Renderer*>{o}));

    // An object moved to the persistent scene stays in its run.
    r->gameObject()->dontDestroyOnLoad();
    rt.renderers.sorted(order);
    EXPECT_EQ(order, (std::vector<Renderer*>{r}));
    // Loading the scene again replaces the old one, so otherScene, otherMain and o must not be
    // used from here on.
    other.loadSceneNow("O");  // the other run's scene goes, and its renderer leaves that run only
    otherRenderers.sorted(order);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(otherRenderers.cameras().empty());
    rt.renderers.sorted(order);
    EXPECT_EQ(order, (std::vector<Renderer*>{r}));
    EXPECT_EQ(Camera::main(*scene), mine);
}

// A run's sprite folder (--assets) is its own: the same key resolves in each run's folder.
TEST_F(RenderFixture, EachRunResolvesSpritesInItsOwnFolder) {
    SpriteRegistry otherSprites;  // the game's own folder
    SceneManager other(
        SceneContext{nullptr, &rt.time, &rt.uiScheduler, &rt.uiTweens, &rt.input, nullptr, &otherSprites});
    other.registerScene("O", [](Scene&) {});
    Scene* otherScene = other.loadSceneNow("O");
    rt.sprites.setRoot(dataDir());

    auto* r = scene->createObject("r")->addComponent<SpriteRenderer>();
    // The key is looked up through the object's own scene, which is why loadSprite with that scene
    // returns the very same sprite.
    r->setSprite("set/box");
    ASSERT_NE(r->sprite(), nullptr);
    EXPECT_FALSE(r->sprite()->placeholder);
    EXPECT_EQ(r->sprite()->width, 40);
    EXPECT_EQ(loadSprite(*scene, "set/box"), r->sprite());

    auto* o = otherScene->createObject("o")->addComponent<SpriteRenderer>();
    o->setSprite("set/box");  // not in the game's folder
    ASSERT_NE(o->sprite(), nullptr);
    EXPECT_TRUE(o->sprite()->placeholder);
    // The placeholder counts as loaded, and the sprite found by the first run has not slipped in
    // here.
    EXPECT_EQ(otherSprites.loadedCount(), 1u);
}

// 1280 px at 64 per unit show 20 units across, and 720 px show 11.25 down, hence the half sizes 10
// and 5.625.
TEST_F(RenderFixture, CameraMapsTheBattleFieldOntoTheLogicalScreen) {
    ASSERT_EQ(Screen::width(), 1280);
    auto* o = scene->createObject("cam");
    o->setTag("MainCamera");
    o->transform()->setPosition({0, 0, -10});
    auto* cam = o->addComponent<Camera>();
    EXPECT_EQ(Camera::main(*scene), cam);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 64.f);
    Vec2 lo, hi;
    cam->worldViewRect(lo, hi);
    near(lo, {-10, -5.625f});
    near(hi, {10, 5.625f});
    struct Case {
        Vec2 screen, world;
    };
    // Screen y grows downwards and world y upwards: (256, 744) gives (256 - 640) / 64 = -6 and
    // (360 - 744) / 64 = -6. That point lies below the 720 px screen, so points outside the view
    // are mapped as well.
    for (auto c : {Case{{640, 360}, {0, 0}}, Case{{0, 0}, {-10, 5.625f}}, Case{{1280, 720}, {10, -5.625f}},
                   Case{{256, 744}, {-6, -6}}}) {
        // The depth counts from the camera: 10 in front of one at z = -10 lands on z = 0.
        Vec3 w = cam->screenToWorldPoint({c.screen.x, c.screen.y, 10.f});
        near(w.xy(), c.world);
        EXPECT_EQ(w.z, 0.f);
        near(cam->worldToScreenPoint(w).xy(), c.screen);
    }
    o->transform()->setPosition({2, 1, -10});
    near(cam->screenToWorldPoint({640, 360, 0}).xy(), {2, 1});
    o->setActive(false);
    EXPECT_EQ(Camera::main(*scene), nullptr);
}

TEST_F(RenderFixture, LineRendererPointsInWorldOrLocalSpace) {
    auto* o = scene->createObject("bow");
    auto* l = o->addComponent<LineRenderer>();
    l->setPositionCount(3);
    l->setPosition(0, {0, 1, 0});
    l->setPosition(1, {-0.5f, 0, 0});
    l->setPosition(2, {0, -1, 0});
    l->setPosition(7, {9, 9, 9});  // out of range: ignored
    o->transform()->setPosition({3, 0});
    o->transform()->setLocalScale({-1, 1, 1});
    // Points are taken as world positions by default, so moving and mirroring the object leaves
    // them alone.
    near(l->worldPoint(1), {-0.5f, 0});
    l->setUseWorldSpace(false);
    // In local space the transform applies: -0.5 mirrored is 0.5, and the object's x of 3 makes it
    // 3.5.
    near(l->worldPoint(1), {3.5f, 0});
    near(l->worldPoint(0), {3, 1});
    // A count that is too large is cut to the limit and not refused.
    l->setPositionCount(99);
    EXPECT_EQ(l->positionCount(), LineRenderer::kMaxPoints);
}
