/*
 * Builds a fixed demonstration picture of a battle: camera, background, two platforms, two jointed
 * archers, an aiming line and a small interface. Each archer is assembled from one shared table of
 * parts, with a per-character image folder, facing and sorting offset. Artwork looked up with
 * tryGet has a drawn substitute, either lines or flat colours, so the scene still shows something
 * when those sprites are absent. After building, the only motion this code adds is the sway of the
 * bow arms.
 */
#include "app/SampleScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {
using namespace engine;

// Rig units: the character's root at its feet, 50 image pixels per unit, the root scaled by
// 0.3 (enemies mirrored).
constexpr float kRootScale = 0.3f;

// One joint of the rig, placed relative to its parent. Rows must list a parent before its
// children, because character() searches only the rows already built; an unknown or later parent
// would silently attach the part to the root.
struct Part {
    const char* id;
    const char* parent;  // nullptr: the root
    const char* image;   // nullptr: a pivot without an image
    Vec2 pos;
    float rot;
    int order;
};

// clang-format off
constexpr Part kRig[] = {
    {"body",        nullptr,       "thanDuoi",   {0.f, 3.f},      0.f,   8},
    {"than_tren",   "body",        "thanTren",   {0.f, 0.f},      0.f,   7},
    {"head",        "than_tren",   "dau",        {0.05f, 2.62f},  0.f,   12},
    {"vatAo",       "than_tren",   "vatAo",      {-0.3f, 2.3f},   0.f,   0},
    {"bowShoulder", "than_tren",   nullptr,      {-0.18f, 2.55f}, 80.f,  0},
    {"bowArm",      "bowShoulder", "bapTayTrai", {0.f, 0.f},      0.f,   9},
    {"bowHand",     "bowArm",      "tay",        {0.f, -1.15f},   0.f,   11},
    {"arrowParent", "bowShoulder", nullptr,      {0.f, -2.34f},   -84.8f, 0},
    {"drawArm",     "than_tren",   "bapTay",     {-0.38f, 2.5f},  -12.f, 13},
    {"drawHand",    "drawArm",     "tay",        {0.f, -1.15f},   35.f,  14},
    {"khopNoi",     "than_tren",   "khopNoi",    {-0.38f, 2.5f},  0.f,   15},
    {"thighBack",   "body",        "dui",        {-0.2f, -0.1f},  -7.f,  3},
    {"shinBack",    "thighBack",   "chan",       {0.f, -1.45f},   3.f,   1},
    {"footBack",    "shinBack",    "banChan",    {0.f, -1.25f},   4.f,   2},
    {"thighFront",  "body",        "dui",        {0.2f, -0.1f},   9.f,   6},
    {"shinFront",   "thighFront",  "chan",       {0.f, -1.45f},   -4.f,  4},
    {"footFront",   "shinFront",   "banChan",    {0.f, -1.25f},   -5.f,  5},
};
// clang-format on

// Sways the bow arm so that the window shows the frame loop running.
class Sway : public Component {
public:
    explicit Sway(float base) : base_(base) {}

protected:
    void update() override {
        float t = float(Runtime::get().time.time);
        // The angle is computed from the stored base each time, not added to the current one, so
        // it cannot drift. With a base of 80 it swings between 74 and 86, and it overwrites
        // whatever rotation the rig table gave.
        transform()->setLocalRotation(base_ + 6.f * std::sin(t * 2.f));
    }

private:
    float base_;
};

// Creates the objects in table order, then hangs the bow and string on the finished skeleton. The
// root sits at the feet, so passing a platform's top position makes the character stand on it.
GameObject* character(Scene& scene, const std::string& set, Vec2 feet, bool facingLeft, int orderBase) {
    GameObject* root = scene.createObject(set);
    root->transform()->setPosition(feet);
    // A negative x scale mirrors the whole skeleton, so the same offsets and angles serve both
    // facings.
    root->transform()->setLocalScale({facingLeft ? -kRootScale : kRootScale, kRootScale, 1.f});
    // Runs parallel to kRig: made[i] is the object built from row i, which lets later rows find
    // their parent by index.
    GameObject* made[std::size(kRig)] = {};
    for (size_t i = 0; i < std::size(kRig); ++i) {
        const Part& p = kRig[i];
        GameObject* parent = root;
        for (size_t j = 0; j < i; ++j)
            if (p.parent && std::string_view(kRig[j].id) == p.parent) parent = made[j];
        GameObject* o = scene.createObject(p.id, parent);
        o->transform()->setLocalPosition(p.pos);
        o->transform()->setLocalRotation(p.rot);
        if (p.image) {
            auto* r = o->addComponent<SpriteRenderer>(loadSprite(set + "/" + p.image));
            r->setSortingLayerName("Character");
            // Orders within a character run from 0 to 15. The base shifts them as a block, so the
            // hero at 0 and the enemy at 20 (20 to 35) never interleave.
            r->setSortingOrder(orderBase + p.order);
            // Both legs use the same images, so the tint is chosen by the part's id: the three ids
            // ending in "Back" are slightly darkened to set the far leg apart.
            if (std::string_view(p.id).ends_with("Back")) r->setColor({0.82f, 0.82f, 0.86f, 1.f});
        }
        made[i] = o;
    }
    // The bow and its string in the bow hand.
    GameObject* hand = root->findDeep("arrowParent");
    // The bow hangs from arrowParent, which shares bowShoulder with the arm, so it follows the
    // sway. Its -84.8 nearly cancels the shoulder's 80, leaving the bow at about -4.8 to the upper
    // body in the table's pose.
    GameObject* bow = scene.createObject("bow", hand);
    if (const Sprite* s = SpriteRegistry::global().tryGet("weapons/bow_0")) {
        auto* r = bow->addComponent<SpriteRenderer>(s);
        r->setSortingLayerName("Character");
        // Order 10 falls between the bow arm (9) and the bow hand (11), so the hand is drawn over
        // the grip.
        r->setSortingOrder(orderBase + 10);
    } else {
        auto* arc = bow->addComponent<LineRenderer>();
        // Local points make the line follow the joint, including the 0.3 root scale and the
        // enemy's mirroring; world points would stay behind when the arm sways.
        arc->setUseWorldSpace(false);
        arc->setPositionCount(5);
        const Vec3 pts[5] = {{-0.35f, 1.35f}, {0.2f, 0.9f}, {0.35f, 0.f}, {0.2f, -0.9f}, {-0.35f, -1.35f}};
        for (int i = 0; i < 5; ++i) arc->setPosition(i, pts[i]);
        arc->setWidth(0.09f);
        arc->setColor(Color::rgb255(120, 72, 30));
        arc->setSortingLayerName("Character");
        arc->setSortingOrder(orderBase + 10);
    }
    GameObject* stringObj = scene.createObject("string", hand);
    auto* str = stringObj->addComponent<LineRenderer>();
    str->setUseWorldSpace(false);
    str->setPositionCount(3);
    // The string's ends repeat the first and last points of the drawn arc, so the two must be
    // changed together. The middle point is only 0.01 off the straight line, which shows the bow
    // undrawn.
    str->setPosition(0, {-0.35f, 1.35f});
    str->setPosition(1, {-0.36f, 0.f});
    str->setPosition(2, {-0.35f, -1.35f});
    str->setWidth(0.015f);
    str->setColor(Color::rgb255(235, 235, 225));
    str->setSortingLayerName("Character");
    str->setSortingOrder(orderBase + 10);
    return root;
}

// A platform: its sprite when the art has one, else a slab drawn with a wide line.
void platform(Scene& scene, const char* name, const char* key, Vec2 top, float width) {
    GameObject* o = scene.createObject(name);
    o->transform()->setPosition(top);
    if (const Sprite* s = SpriteRegistry::global().tryGet(key)) {
        auto* r = o->addComponent<SpriteRenderer>(s);
        r->setSortingLayerName("Platform");
        return;
    }
    auto* slab = o->addComponent<LineRenderer>();
    slab->setUseWorldSpace(false);
    slab->setPositionCount(2);
    // A line is drawn around its centre, so 0.6 thick at -0.3 covers 0 down to -0.6 and the upper
    // edge lands exactly on the given position.
    slab->setPosition(0, {-width / 2, -0.3f});
    slab->setPosition(1, {width / 2, -0.3f});
    slab->setWidth(0.6f);
    slab->setColor(Color::rgb255(96, 78, 60), Color::rgb255(120, 98, 74));
    slab->setSortingLayerName("Platform");
    GameObject* grass = scene.createObject("grass", o);
    auto* g = grass->addComponent<LineRenderer>();
    g->setUseWorldSpace(false);
    g->setPositionCount(2);
    g->setPosition(0, {-width / 2, 0.f});
    g->setPosition(1, {width / 2, 0.f});
    g->setWidth(0.14f);
    g->setColor(Color::rgb255(98, 170, 72));
    g->setSortingLayerName("Platform");
    g->setSortingOrder(1);
}

// Passes one point as both anchors, giving a fixed-size rect placed relative to that point of the
// parent. Callers that want the parent's size instead call stretch() afterwards.
GameObject* uiObject(Scene& scene, GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* o = scene.createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>(anchor, anchor, pivot, size);
    rt->setAnchoredPosition(pos);
    return o;
}

}  // namespace

void buildSampleScene(Scene& scene) {
    GameObject* camObj = scene.createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform()->setPosition({0, 0, -10});
    camObj->addComponent<Camera>()->setBackgroundColor(Color::rgb255(122, 176, 220));

    // The battle background fills the view; without it, far hills give the field some depth.
    GameObject* hills = scene.createObject("background");
    if (const Sprite* bg = SpriteRegistry::global().tryGet("bg/battle")) {
        auto* r = hills->addComponent<SpriteRenderer>(bg);
        r->setSortingLayerName("Background");
        Vec2 size = bg->size();
        // Taking the larger ratio covers the 20 by 11.25 view in both directions, cropping rather
        // than leaving gaps. A 10 by 5 sprite gives max(2, 2.25) = 2.25 and ends up 22.5 by 11.25.
        float k = std::max(20.f / size.x, 11.25f / size.y);
        hills->transform()->setLocalScale({k, k, 1.f});
    }
    auto* h = hills->addComponent<LineRenderer>();
    h->setPositionCount(2);
    h->setPosition(0, {-11, -4.2f});
    h->setPosition(1, {11, -4.2f});
    h->setWidth(4.f);
    h->setColor(Color::rgb255(92, 140, 110), Color::rgb255(70, 120, 96));
    h->setSortingLayerName("Background");
    // The hills line is added in either case and shown only when no background sprite was attached
    // above.
    h->setVisible(!hills->getComponent<SpriteRenderer>());

    platform(scene, "platformHero", "platforms/hero", {-6.f, -2.6f}, 2.6f);
    platform(scene, "platformEnemy", "platforms/0", {6.f, -1.4f}, 2.4f);
    // The feet positions repeat the platform positions above; move one and the other must follow,
    // or the character floats or sinks.
    GameObject* hero = character(scene, "hero0", {-6.f, -2.6f}, false, 0);
    GameObject* enemy = character(scene, "enemy_darkMan", {6.f, -1.4f}, true, 20);
    // Both characters use the same part ids, so each search starts from its own root. The hero's
    // base matches the table's 80, while the enemy's 70 replaces it and holds the bow at a
    // different angle.
    if (GameObject* s = hero->findDeep("bowShoulder")) s->addComponent<Sway>(80.f);
    if (GameObject* s = enemy->findDeep("bowShoulder")) s->addComponent<Sway>(70.f);

    // The aiming line from the press point to the drag point.
    GameObject* aim = scene.createObject("lineDot");
    auto* line = aim->addComponent<LineRenderer>();
    line->setPosition(0, {-4.6f, -0.2f});
    line->setPosition(1, {-3.0f, 0.9f});
    line->setWidth(0.05f, 0.02f);
    line->setColor({1, 1, 1, 0.9f}, {1, 1, 1, 0.3f});
    line->setSortingLayerName("Effect");

    GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<Canvas>();
    // Coin counter, top left.
    GameObject* coins = uiObject(scene, canvas, "coinCounter", {0, 1}, {0, 1}, {24, -20}, {210, 56});
    coins->addComponent<Image>()->setColor({0.f, 0.f, 0.f, 0.35f});
    GameObject* icon = uiObject(scene, coins, "icon", {0, 0.5f}, {0, 0.5f}, {8, 0}, {40, 40});
    if (const Sprite* s = SpriteRegistry::global().tryGet("ui/icon_coin"))
        icon->addComponent<Image>(s);
    else
        icon->addComponent<Image>()->setColor(Color::rgb255(250, 200, 40));
    // The icon spans 8 to 48, so text starting at 60 leaves a gap of 12 and ends at 200, inside
    // the 210 wide panel.
    GameObject* count = uiObject(scene, coins, "txtCoin", {0, 0.5f}, {0, 0.5f}, {60, 0}, {140, 48});
    auto* ct = count->addComponent<Text>("1,250", 30);
    ct->setBold(true);
    ct->setAlignment(Text::Alignment::MiddleLeft);

    GameObject* title = uiObject(scene, canvas, "title", {0.5f, 1}, {0.5f, 1}, {0, -24}, {900, 60});
    auto* tt = title->addComponent<Text>("Màn 1 — Cung thủ, sẵn sàng!", 34);
    tt->setBold(true);
    tt->setShadow(true);

    // Level progress bar: a filled image.
    GameObject* bar = uiObject(scene, canvas, "progress", {0.5f, 1}, {0.5f, 1}, {0, -96}, {360, 16});
    bar->addComponent<Image>()->setColor({0, 0, 0, 0.4f});
    GameObject* fill = uiObject(scene, bar, "imgFillProcess", {0, 0}, {0, 0}, {0, 0}, {0, 0});
    // The zero size passed above is a placeholder: stretching with insets of 2 makes the fill 356
    // by 12 within the 360 by 16 bar.
    fill->getComponent<RectTransform>()->stretch(2, 2, 2, 2);
    auto* fi = fill->addComponent<Image>();
    fi->setColor(Color::rgb255(110, 220, 90));
    // In filled mode the fill amount sets how much of the image shows, so progress changes without
    // resizing the rect.
    fi->setType(Image::Type::Filled);
    fi->setFillAmount(0.6f);

    // A button at the bottom right.
    GameObject* btn = uiObject(scene, canvas, "btnPause", {1, 0}, {1, 0}, {-28, 28}, {180, 64});
    if (const Sprite* s = SpriteRegistry::global().tryGet("ui/btn_green"))
        btn->addComponent<Image>(s);
    else
        btn->addComponent<Image>()->setColor(Color::rgb255(70, 170, 80));
    btn->addComponent<Button>();
    GameObject* label = uiObject(scene, btn, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 64});
    label->getComponent<RectTransform>()->stretch();
    auto* lt = label->addComponent<Text>("Tiếp tục", 28);
    lt->setBold(true);
}

}  // namespace app
