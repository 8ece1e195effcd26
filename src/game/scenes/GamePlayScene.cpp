#include "game/scenes/GamePlayScene.h"

#include <fmt/format.h>

#include <string>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/actors/Hero.h"
#include "game/actors/BattleContext.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/BattlePause.h"
#include "game/battle/DrillController.h"
#include "game/battle/GameManager.h"
#include "game/battle/ObjectTriger.h"
#include "game/battle/PlatformDynamic.h"
#include "game/battle/RopeController.h"
#include "game/battle/ShawController.h"
#include "game/battle/SwingControler.h"
#include "game/battle/TrajectoryParrent.h"
#include "game/battle/UIIngame.h"
#include "game/battle/WoodController.h"
#include "game/data/DataHolder.h"
#include "game/scenes/ActorTemplates.h"
#include "game/scenes/RewardsUi.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/NotificationPopup.h"
#include "game/services/Setting.h"
#include "game/services/SoundManager.h"
#include "game/ui/GemControl.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// --- palette of the battle screen
constexpr Color kPanel = Color::rgb255(24, 28, 40, 230);
constexpr Color kPanelLight = Color::rgb255(52, 60, 84, 240);
constexpr Color kGold = Color::rgb255(255, 206, 84);
constexpr Color kGreen = Color::rgb255(76, 175, 80);
constexpr Color kRed = Color::rgb255(214, 69, 65);
constexpr Color kBlue = Color::rgb255(66, 133, 244);
constexpr Color kGrey = Color::rgb255(120, 124, 136);
constexpr Color kWhite = Color::white();
constexpr Color kInk = Color::rgb255(70, 48, 32);  // text on the light panels

// --- field helpers

GameObject* spriteObject(engine::Scene& s, GameObject* parent, const std::string& name,
                         const std::string& key, Vec3 localPos, const std::string& layer, int order,
                         Color color = kWhite) {
    GameObject* o = s.createObject(name, parent);
    o->transform()->setLocalPosition(localPos);
    auto* r = o->addComponent<engine::SpriteRenderer>(engine::loadSprite(key));
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    r->setColor(color);
    return o;
}

engine::Rigidbody2D* staticBody(GameObject* o) {
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    rb->setBodyType(engine::RigidbodyType2D::Static);
    return rb;
}

// --- UI helpers (positions in logical pixels, y up inside the parent)

GameObject* uiNode(engine::Scene& s, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                   Vec2 size, Vec2 pos) {
    GameObject* o = s.createObject(name, parent);
    o->addComponent<engine::RectTransform>(anchor, anchor, pivot, size);
    o->transform()->setLocalPosition({pos.x, pos.y, 0.f});
    return o;
}

GameObject* uiStretch(engine::Scene& s, GameObject* parent, const std::string& name) {
    GameObject* o = s.createObject(name, parent);
    auto* rt = o->addComponent<engine::RectTransform>();
    rt->stretch();
    return o;
}

engine::Image* uiBox(GameObject* o, Color c, const std::string& key = {}) {
    auto* img = o->addComponent<engine::Image>();
    if (!key.empty()) img->setSprite(engine::SpriteRegistry::global().tryGet(key));
    img->setColor(c);
    return img;
}

engine::Text* uiLabel(engine::Scene& s, GameObject* parent, const std::string& name, const std::string& text,
                      int size, Vec2 anchor, Vec2 pivot, Vec2 boxSize, Vec2 pos, Color color = kWhite,
                      bool bold = true,
                      engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter) {
    GameObject* o = uiNode(s, parent, name, anchor, pivot, boxSize, pos);
    auto* t = o->addComponent<engine::Text>(text, size);
    t->setBold(bold);
    t->setColor(color);
    t->setShadow(true);
    t->setAlignment(align);
    return t;
}

struct ButtonParts {
    GameObject* object = nullptr;
    engine::Button* button = nullptr;
    engine::Image* background = nullptr;
    engine::Text* label = nullptr;
};

// A button on a sprite of the interface kit (or a plain box of `color` when the kit lacks it).
ButtonParts uiButton(engine::Scene& s, GameObject* parent, const std::string& name, const std::string& text,
                     Vec2 anchor, Vec2 size, Vec2 pos, Color color, int fontSize = 26,
                     const std::string& key = {}) {
    ButtonParts b;
    b.object = uiNode(s, parent, name, anchor, {0.5f, 0.5f}, size, pos);
    b.background = uiBox(b.object, color, key);
    if (b.background->sprite()) b.background->setColor(kWhite);
    b.button = b.object->addComponent<engine::Button>();
    // Every button of the battle answers with the click, before its own action.
    b.button->onClick.addListener([] {
        if (SoundManager::ins) SoundManager::ins->play_audioClick();
    });
    b.label =
        uiLabel(s, b.object, name + "Text", text, fontSize, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0.f, 0.f});
    return b;
}

// --- the enemy platforms' looks: three widths, each with its own collider

struct PlatformLook {
    const char* sprite;
    float width;
};
constexpr PlatformLook kLooks[] = {{"platforms/1", 2.1f}, {"platforms/2", 1.4f}, {"platforms/3", 1.9f}};

PlatformDynamic* makePlatform(engine::Scene& s, const std::string& name, const std::string& tag, bool hero) {
    GameObject* o = s.createObject(name);
    o->setTag(tag);
    auto* spr = o->addComponent<engine::SpriteRenderer>();
    spr->setSortingLayerName("Platform");
    spr->setSortingOrder(5);
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    rb->setBodyType(engine::RigidbodyType2D::Kinematic);
    // The platform's top is at its origin, where the combatant's feet stand.
    std::vector<const engine::Sprite*> looks;
    if (hero) {
        auto* c = o->addComponent<engine::BoxCollider2D>();
        c->setSize({2.3f, 0.45f});
        c->setOffset({0.f, -0.22f});
        spr->setSprite(engine::loadSprite("platforms/hero"));
    } else {
        for (const PlatformLook& l : kLooks) {
            auto* c = o->addComponent<engine::BoxCollider2D>();
            c->setSize({l.width, 0.4f});
            c->setOffset({0.f, -0.2f});
            looks.push_back(engine::loadSprite(l.sprite));
        }
        spr->setSprite(looks[0]);
    }
    auto* audio = o->addComponent<engine::AudioSource>();
    audio->setClip(engine::loadClip("hit_wood"));
    auto* p = o->addComponent<PlatformDynamic>();
    p->spr_platform = spr;
    p->platformSprs = looks;
    p->audioSource = audio;
    p->speed = hero ? 0.f : 1.2f;
    return p;
}

// --- obstacles

ObstaclesBase* makeSaw(engine::Scene& s, const std::string& name, bool blade) {
    GameObject* parent = s.createObject(name + "Parent");
    GameObject* o = s.createObject(name, parent);
    o->setTag("shaw");
    staticBody(o);
    auto* col = o->addComponent<engine::CircleCollider2D>();
    col->setRadius(blade ? 0.55f : 0.8f);
    auto* spr = o->addComponent<engine::SpriteRenderer>();
    spr->setSortingOrder(20);
    auto* anim = o->addComponent<engine::Animator>();
    engine::AnimationClip spin("spin", 0.6f, true);
    spin.track("", engine::Prop::Rotation).key(0.f, 0.f).key(0.6f, -360.f);
    anim->addClip(std::move(spin));
    anim->setDefaultState("spin");
    GameObject* impack = spriteObject(s, o, "impack", "fx/impact", {}, "Default", 30);
    auto* sh = o->addComponent<ShawController>();
    sh->impack = impack;
    sh->spr = spr;
    sh->pcollider = col;
    sh->animator = anim;
    if (blade)
        sh->sprite_shaws = {engine::loadSprite("obstacles/saw_blade")};
    else
        sh->sprite_shaws = {engine::loadSprite("obstacles/saw_0"), engine::loadSprite("obstacles/saw_1")};
    // The saw's mount stands below it, still while the blade turns.
    if (!blade) spriteObject(s, parent, "Mount", "obstacles/saw_mount", {0.f, -0.1f, 0.f}, "Default", 19);
    parent->setActive(false);
    return sh;
}

WoodController* makeWood(engine::Scene& s) {
    GameObject* parent = s.createObject("WoodParent");
    auto* anchor = staticBody(parent);
    GameObject* o = s.createObject("Wood", parent);
    o->setTag("wood");
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    rb->setBodyType(engine::RigidbodyType2D::Dynamic);
    rb->setGravityScale(0.f);
    rb->setAngularDrag(2.5f);
    rb->setMass(1.f);
    auto* col = o->addComponent<engine::BoxCollider2D>();
    col->setSize({0.4f, 2.6f});
    spriteObject(s, parent, "Post", "obstacles/wood_post", {0.f, 0.1f, 0.f}, "Default", 19);
    auto* hinge = o->addComponent<engine::HingeJoint2D>();
    hinge->setConnectedBody(anchor);
    hinge->setAnchor({0.f, 0.f});
    auto* spr = o->addComponent<engine::SpriteRenderer>(engine::loadSprite("obstacles/wood"));
    spr->setSortingOrder(20);
    auto* audio = o->addComponent<engine::AudioSource>();
    audio->setClip(engine::loadClip("hit_wood"));
    GameObject* impack = spriteObject(s, o, "impack", "fx/impact", {}, "Default", 30);
    auto* w = o->addComponent<WoodController>();
    w->rigBody = rb;
    w->audioSource = audio;
    w->impack = impack;
    w->spr = spr;
    w->pcollider = col;
    parent->setActive(false);
    return w;
}

RopeController* makeRope(engine::Scene& s) {
    GameObject* parent = s.createObject("RopeParent");
    auto* anchor = staticBody(parent);
    GameObject* o = s.createObject("Rope", parent);
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    rb->setBodyType(engine::RigidbodyType2D::Dynamic);
    rb->setMass(2.f);
    rb->setAngularDrag(1.5f);
    rb->setDrag(0.5f);
    // The rope hangs 4.5 units below its hinge; its weight swings it back.
    auto* col = o->addComponent<engine::BoxCollider2D>();
    col->setSize({0.3f, 4.5f});
    col->setOffset({0.f, -2.25f});
    col->setIsTrigger(true);
    auto* hinge = o->addComponent<engine::HingeJoint2D>();
    hinge->setConnectedBody(anchor);
    hinge->setAnchor({0.f, 0.f});
    auto* spr = o->addComponent<engine::SpriteRenderer>(engine::loadSprite("obstacles/rope"));
    spr->setSortingOrder(20);
    auto* audio = o->addComponent<engine::AudioSource>();
    audio->setClip(engine::loadClip("whoosh"));
    spriteObject(s, parent, "Anchor", "obstacles/rope_anchor", {0.f, 0.f, 0.f}, "Default", 21);
    GameObject* impack = spriteObject(s, o, "impack", "fx/impact", {0.f, -2.25f, 0.f}, "Default", 30);
    auto* r = o->addComponent<RopeController>();
    r->rigBody = rb;
    r->audioSource = audio;
    r->impack = impack;
    r->spr = spr;
    r->pcollider = col;
    parent->setActive(false);
    return r;
}

DrillController* makeDrill(engine::Scene& s) {
    GameObject* o = s.createObject("Drill");
    // A steel drill: projectiles glance off it as off a saw.
    o->setTag("shaw");
    staticBody(o);
    auto* col = o->addComponent<engine::BoxCollider2D>();
    col->setSize({0.6f, 2.2f});
    auto* spr = o->addComponent<engine::SpriteRenderer>(engine::loadSprite("obstacles/drill"));
    spr->setSortingOrder(20);
    auto* anim = o->addComponent<engine::Animator>();
    engine::AnimationClip turn("drill", 0.4f, true);
    turn.track("", engine::Prop::ScaleX).key(0.f, 1.f).key(0.2f, -1.f).key(0.4f, 1.f);
    anim->addClip(std::move(turn));
    anim->setDefaultState("drill");
    auto* d = o->addComponent<DrillController>();
    o->setActive(false);
    return d;
}

SwingControler* makeSwing(engine::Scene& s) {
    GameObject* o = s.createObject("Swing");
    GameObject* pivot = s.createObject("SwingArm", o);
    GameObject* log = s.createObject("SwingLog", pivot);
    log->transform()->setLocalPosition({0.f, -3.f, 0.f});
    log->setTag("wood");
    auto* rb = log->addComponent<engine::Rigidbody2D>();
    rb->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* col = log->addComponent<engine::BoxCollider2D>();
    col->setSize({0.8f, 1.8f});
    auto* spr = log->addComponent<engine::SpriteRenderer>(engine::loadSprite("obstacles/swing"));
    spr->setSortingOrder(20);
    spriteObject(s, pivot, "Chain", "obstacles/swing_chain", {0.f, -1.05f, 0.f}, "Default", 19);
    spriteObject(s, o, "Frame", "obstacles/swing_frame", {0.f, 0.f, 0.f}, "Default", 21);
    GameObject* eff = spriteObject(s, o, "eff", "fx/impact", {0.f, -3.f, 0.f}, "Default", 30);
    eff->setActive(false);
    auto* audio = o->addComponent<engine::AudioSource>();
    audio->setClip(engine::loadClip("whoosh"));
    auto* sw = o->addComponent<SwingControler>();
    sw->parrent = pivot;
    sw->eff = eff;
    sw->audioSource = audio;
    log->addComponent<ObjectTriger>()->SwingControler = sw;
    auto* anim = o->addComponent<engine::Animator>();
    engine::AnimationClip swing("swing", 2.4f, true);
    swing.track("SwingArm", engine::Prop::Rotation).key(0.f, -35.f).key(1.2f, 35.f).key(2.4f, -35.f);
    swing.event(0.f, [sw] { sw->playAudio(); });
    swing.event(1.2f, [sw] { sw->playAudio(); });
    anim->addClip(std::move(swing));
    anim->setDefaultState("swing");
    o->setActive(false);
    return sw;
}

}  // namespace

void GamePlayScene::install(engine::SceneManager& scenes) {
    scenes.registerScene(kName, [](engine::Scene& s) { build(s); });
}

void GamePlayScene::build(engine::Scene& s) {
    s.physics().setGravity({0.f, kGravity});

    // --- camera and its shake
    // The rig stays at the origin (the shake moves it, replay puts it back); the lens sits a
    // little higher and sees a little wider, so that an enemy on the highest platform, at the
    // top of its swing, keeps its head and hit-point bar on screen.
    GameObject* cam = s.createObject("CameraRig");
    cam->transform()->setPosition({0.f, 0.f, -10.f});
    GameObject* lens = s.createObject("Main Camera", cam);
    lens->setTag("MainCamera");
    lens->transform()->setLocalPosition({0.f, kCameraLift, 0.f});
    auto* camera = lens->addComponent<engine::Camera>();
    camera->setOrthographicSize(kCameraHalfHeight);
    camera->setBackgroundColor(Color::rgb255(28, 36, 58));
    auto* camAnim = cam->addComponent<engine::Animator>();
    {
        // A short, fading shake around the camera's rest at the origin.
        engine::AnimationClip shake("cameraVir", 0.3f, false);
        shake.track("", engine::Prop::PositionX)
            .key(0.f, 0.f)
            .key(0.05f, 0.18f)
            .key(0.1f, -0.15f)
            .key(0.15f, 0.12f)
            .key(0.2f, -0.08f)
            .key(0.25f, 0.04f)
            .key(0.3f, 0.f);
        shake.track("", engine::Prop::PositionY)
            .key(0.f, 0.f)
            .key(0.05f, -0.12f)
            .key(0.1f, 0.1f)
            .key(0.15f, 0.14f)
            .key(0.2f, -0.1f)
            .key(0.25f, 0.05f)
            .key(0.3f, 0.f);
        camAnim->addClip(std::move(shake));
    }

    // --- backdrop
    // The backdrop (20 x 11.25 units) spans what the camera sees, with room for the shake.
    {
        GameObject* bg =
            spriteObject(s, nullptr, "Background", "bg/battle", {0.f, kCameraLift, 0.f}, "Background", 0);
        const float k = (kCameraHalfHeight + 0.25f) / 5.625f;
        bg->transform()->setLocalScale({k, k, 1.f});
    }

    // --- the DeadLine at the foot of the field: where bodies and coins come to rest, in the
    // picture and above the hint bar
    GameObject* dead = s.createObject("DeadLine");
    dead->setTag("DeadLine");
    dead->transform()->setPosition({0.f, BattleLayout::kDeadLineTop - 0.5f, 0.f});
    staticBody(dead);
    dead->addComponent<engine::BoxCollider2D>()->setSize({40.f, 1.f});
    {
        // Its ledge over the skill buttons, under the hero.
        GameObject* ledge = s.createObject("DeadLineLeft");
        ledge->setTag("DeadLine");
        const float left = -BattleLayout::kViewHalfWidth - 1.f, right = BattleLayout::kSkillStripRight;
        ledge->transform()->setPosition({0.5f * (left + right), BattleLayout::kSkillStripTop - 0.5f, 0.f});
        staticBody(ledge);
        ledge->addComponent<engine::BoxCollider2D>()->setSize({right - left, 1.f});
    }

    // --- the battle's context (its objects, as the actors reach them), pools, enemy platforms, hero
    BattleContext* battle = templates::makeBattleContext(s);
    ObjectPooling* pool = templates::makeObjectPooling(s, *battle);
    for (int i = 0; i < 7; ++i) {
        PlatformDynamic* p = makePlatform(s, fmt::format("PlatformEnemy_{}", i), "PlatformEnemies", false);
        p->gameObject()->setActive(false);
        pool->platformDynamics.push_back(p);
    }
    PlatformDynamic* heroPlatform = makePlatform(s, "PlatformHero", "PlatformHero", true);
    heroPlatform->transform()->setPosition(BattleLayout::kHeroSpot);
    Hero* hero = templates::makeHero(s);
    hero->battle = battle;
    hero->platformDynamic = heroPlatform;
    hero->transform()->setPosition(
        {BattleLayout::kHeroSpot.x, BattleLayout::kHeroDropHeight, BattleLayout::kHeroSpot.z});

    // --- obstacles
    ObstaclesBase* saw = makeSaw(s, "Shaw", false);
    WoodController* wood = makeWood(s);
    RopeController* rope = makeRope(s);
    DrillController* drill = makeDrill(s);
    ObstaclesBase* sawBlade = makeSaw(s, "ShawBlade", true);
    SwingControler* swing = makeSwing(s);
    // The blade stands on its own (its object is what a wave puts up).
    sawBlade->transform()->setParent(nullptr, true);
    sawBlade->gameObject()->setActive(false);

    // --- aiming markers, line and dotted paths
    GameObject* dotStart =
        spriteObject(s, nullptr, "dotStart", "fx/aim_start", {}, "Effect", 10, Color(1, 1, 1, 0.85f));
    GameObject* dotEnd =
        spriteObject(s, nullptr, "dotEnd", "fx/aim_end", {}, "Effect", 11, Color(1, 1, 1, 0.85f));
    dotStart->setActive(false);
    dotEnd->setActive(false);
    GameObject* line = s.createObject("lineDot");
    auto* lineDot = line->addComponent<engine::LineRenderer>();
    lineDot->setPositionCount(2);
    lineDot->setWidth(0.05f, 0.05f);
    lineDot->setColor(Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0.25f));
    lineDot->setSortingLayerName("Effect");
    line->setActive(false);
    std::vector<TrajectoryParrent*> paths;
    for (int p = 0; p < kPaths; ++p) {
        GameObject* path = s.createObject(fmt::format("Trajectory_{}", p));
        auto* t = path->addComponent<TrajectoryParrent>();
        for (int d = 0; d < kDotsPerPath; ++d) {
            // Dots fade and shrink away from the bow.
            float k = 1.f - float(d) / float(kDotsPerPath);
            GameObject* dot = spriteObject(s, path, fmt::format("dot_{}", d), "fx/dot", {}, "Effect", 5,
                                           Color(1.f, 1.f, 1.f, 0.35f + 0.6f * k));
            float sc = 0.7f + 0.5f * k;
            dot->transform()->setLocalScale({sc, sc, 1.f});
            t->dots.push_back(dot);
        }
        path->setActive(false);
        paths.push_back(t);
    }

    // --- HUD
    GameObject* canvasObj = s.createObject("Canvas");
    canvasObj->addComponent<engine::Canvas>();
    auto* canvasRt = canvasObj->addComponent<engine::RectTransform>();
    canvasRt->stretch();

    // Coins and gems, top left.
    GameObject* counter =
        uiNode(s, canvasObj, "GemControl", {0.f, 1.f}, {0.f, 1.f}, {300.f, 52.f}, {16.f, -14.f});
    uiBox(counter, kPanel);
    uiBox(uiNode(s, counter, "IconGold", {0.f, 0.5f}, {0.f, 0.5f}, {40.f, 40.f}, {8.f, 0.f}), kWhite,
          "ui/icon_coin");
    auto* txtGold = uiLabel(s, counter, "txtGold", "0", 28, {0.f, 0.5f}, {0.f, 0.5f}, {110.f, 44.f},
                            {52.f, 0.f}, kGold, true, engine::Text::Alignment::MiddleLeft);
    uiBox(uiNode(s, counter, "IconGem", {0.f, 0.5f}, {0.f, 0.5f}, {36.f, 36.f}, {168.f, 0.f}), kWhite,
          "ui/icon_gem");
    auto* txtGem =
        uiLabel(s, counter, "txtGem", "0", 28, {0.f, 0.5f}, {0.f, 0.5f}, {90.f, 44.f}, {206.f, 0.f},
                Color::rgb255(160, 220, 255), true, engine::Text::Alignment::MiddleLeft);
    auto* gems = counter->addComponent<GemControl>();
    gems->txtGold = txtGold;
    gems->txtGem = txtGem;

    // Where coin pickups fly: the coin icon, in world units.
    GameObject* coinTarget = s.createObject("CoinTarget");
    coinTarget->transform()->setPosition(camera->screenToWorldPoint({42.f, 40.f, 0.f}));

    // Home button, top right, and the settings button beside it.
    ButtonParts home = uiButton(s, canvasObj, "btnHome", "", {1.f, 1.f}, {62.f, 64.f}, {-44.f, -44.f},
                                kPanelLight, 24, "ui/btn_round_grey");
    uiBox(uiNode(s, home.object, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {38.f, 38.f}, {0.f, 2.f}), kWhite,
          "ui/icon_home");
    ButtonParts gear = uiButton(s, canvasObj, "btnSetting", "", {1.f, 1.f}, {62.f, 64.f}, {-116.f, -44.f},
                                kPanelLight, 24, "ui/btn_round_grey");
    uiBox(uiNode(s, gear.object, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {38.f, 38.f}, {0.f, 2.f}), kWhite,
          "ui/icon_settings");

    // Level text, score, progress bar (top centre).
    auto* txtLevel = uiLabel(s, canvasObj, "txtLevel", "Level : 1", 30, {0.5f, 1.f}, {0.5f, 1.f},
                             {400.f, 40.f}, {0.f, -12.f});
    auto* txtScore = uiLabel(s, canvasObj, "txtScore", "Score : 0", 24, {1.f, 1.f}, {1.f, 1.f}, {260.f, 36.f},
                             {-160.f, -26.f}, kWhite, true, engine::Text::Alignment::MiddleRight);
    GameObject* progress =
        uiNode(s, canvasObj, "ProcessBar", {0.5f, 1.f}, {0.5f, 1.f}, {420.f, 30.f}, {0.f, -56.f});
    uiBox(progress, kPanel, "ui/bar_frame");
    GameObject* fillObj =
        uiNode(s, progress, "imgFillProcess", {0.5f, 0.5f}, {0.5f, 0.5f}, {408.f, 22.f}, {0.f, 0.f});
    auto* fill = uiBox(fillObj, kWhite, "ui/bar_fill");
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    fill->setFillAmount(0.f);

    // Boss bar (replaces the progress bar on the boss wave). A gap under the level title, and
    // narrow enough to stand clear of the gift button at its left and of the presented boss's
    // own bar at its right (the boss takes the high slot whose column has the headroom).
    GameObject* bossBar =
        uiNode(s, canvasObj, "BossBar", {0.5f, 1.f}, {0.5f, 1.f}, {300.f, 34.f}, {0.f, -68.f});
    uiBox(bossBar, kPanel, "ui/bar_frame");
    GameObject* bossFillObj =
        uiNode(s, bossBar, "fillHpBoss", {0.5f, 0.5f}, {0.5f, 0.5f}, {286.f, 24.f}, {0.f, 0.f});
    auto* bossFill = uiBox(bossFillObj, kWhite, "ui/bar_fill_red");
    bossFill->setType(engine::Image::Type::Filled);
    bossFill->setFillMethod(engine::Image::FillMethod::Horizontal);
    uiLabel(s, bossBar, "BossLabel", "BOSS", 18, {0.f, 0.5f}, {0.f, 0.5f}, {80.f, 30.f}, {8.f, 0.f});
    bossBar->setActive(false);

    // Banner: "Boss is coming..." then the boss's name. It stands in the sky above the hero, clear
    // of the enemies' side and of the counters.
    constexpr float kBannerX = -350.f, kBannerY = 190.f;
    engine::Text* banner = nullptr;
    {
        GameObject* b = uiNode(s, canvasObj, "txtNameHero", {0.5f, 0.5f}, {0.5f, 0.5f}, {520.f, 100.f},
                               {kBannerX, kBannerY});
        uiBox(b, kWhite, "ui/ribbon")->setRaycastTarget(false);
        banner = b->addComponent<engine::Text>("", 34);
        banner->setBold(true);
        banner->setShadow(true);
        banner->setColor(kWhite);
    }
    auto* bannerAnim = banner->gameObject()->addComponent<engine::Animator>();
    {
        GameObject* b = banner->gameObject();
        // The warning runs across the screen; the boss's name pops in and stays a moment.
        engine::AnimationClip run("effectRun", 2.5f, false);
        run.track("", engine::Prop::PositionX)
            .key(0.f, -1000.f)
            .key(0.4f, kBannerX)
            .key(2.1f, kBannerX)
            .key(2.5f, -1000.f);
        run.track("", engine::Prop::PositionY).key(0.f, kBannerY);
        run.event(2.5f, [b] { b->setActive(false); });
        bannerAnim->addClip(std::move(run));
        engine::AnimationClip idle("effectIdle", 2.f, false);
        idle.track("", engine::Prop::PositionX).key(0.f, kBannerX);
        idle.track("", engine::Prop::PositionY).key(0.f, kBannerY);
        idle.track("", engine::Prop::Scale).key(0.f, 2.f).key(0.3f, 1.f).key(2.f, 1.f);
        idle.event(2.f, [b] { b->setActive(false); });
        bannerAnim->addClip(std::move(idle));
    }
    banner->gameObject()->setActive(false);

    // Skill buttons with their prices, bottom right.
    struct SkillLook {
        const char* name;
        const char* button;
        const char* icon;
    };
    const SkillLook skills[4] = {{"btnProtect", "ui/btn_round_yellow", "ui/icon_shield"},
                                 {"btnHealing", "ui/btn_round_green", "ui/icon_heal"},
                                 {"btnFire", "ui/btn_round_red", "ui/icon_fire"},
                                 {"btnFrezze", "ui/btn_round_blue", "ui/icon_freeze"}};
    std::array<engine::Button*, 4> skillButtons{};
    std::array<engine::Text*, 4> skillPrices{};
    std::array<engine::Image*, 4> skillFaces{};
    for (int i = 0; i < 4; ++i) {
        // Bottom left, under the hero: the enemies' side of the field stays clear.
        ButtonParts b = uiButton(s, canvasObj, skills[i].name, "", {0.f, 0.f}, {84.f, 87.f},
                                 {64.f + 100.f * float(i), 84.f}, kBlue, 22, skills[i].button);
        uiBox(uiNode(s, b.object, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {52.f, 52.f}, {0.f, 4.f}), kWhite,
              skills[i].icon);
        GameObject* tag = uiNode(s, b.object, "Price", {0.5f, 0.f}, {0.5f, 1.f}, {90.f, 30.f}, {0.f, -2.f});
        uiBox(tag, Color(0, 0, 0, 0.55f));
        uiBox(uiNode(s, tag, "Coin", {0.f, 0.5f}, {0.f, 0.5f}, {22.f, 22.f}, {6.f, 0.f}), kWhite,
              "ui/icon_coin");
        skillPrices[size_t(i)] = uiLabel(s, tag, "txtCoinSkill", "0", 20, {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {60.f, 30.f}, {12.f, 0.f}, kGold);
        skillButtons[size_t(i)] = b.button;
        skillFaces[size_t(i)] = b.background;
    }

    // Hint group: how to shoot, shown while an attempt is live.
    GameObject* help =
        uiNode(s, canvasObj, "HelpGroup", {0.5f, 0.f}, {0.5f, 0.f}, {520.f, 44.f}, {40.f, 16.f});
    uiBox(help, Color(0, 0, 0, 0.35f));
    uiLabel(s, help, "HelpText", "Press, drag back and release to shoot", 22, {0.5f, 0.5f}, {0.5f, 0.5f},
            {520.f, 44.f}, {0.f, 0.f}, kWhite, false);
    auto* helpAnim = help->addComponent<engine::Animator>();
    {
        // The hint slides in, stays long enough to read, and goes; a player who has shot
        // before gets the short reminder.
        auto shown = [&](const char* name, float stay) {
            engine::AnimationClip c(name, 0.7f + stay, false);
            c.track("", engine::Prop::PositionY)
                .key(0.f, -60.f)
                .key(0.35f, 16.f)
                .key(0.35f + stay, 16.f)
                .key(0.7f + stay, -60.f);
            c.track("", engine::Prop::PositionX).key(0.f, 40.f);
            helpAnim->addClip(std::move(c));
        };
        shown(kHelpOpen, 5.f);
        shown(kHelpReminder, 1.5f);
        engine::AnimationClip close("HelpClose", 0.35f, false);
        close.track("", engine::Prop::PositionY).key(0.f, 16.f).key(0.35f, -60.f);
        helpAnim->addClip(std::move(close));
    }
    help->transform()->setLocalPosition({40.f, -60.f, 0.f});

    // --- continue offer
    GameObject* cont = uiStretch(s, canvasObj, "ContinueGroup");
    uiBox(cont, Color(0, 0, 0, 0.55f));
    // With its countdown, and closed up around the title and the two buttons once it is over.
    constexpr float kOfferHeight = 392.f, kOfferHeightClosed = 280.f;
    GameObject* contPanel =
        uiNode(s, cont, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {540.f, kOfferHeight}, {0.f, 0.f});
    uiBox(contPanel, kWhite, "ui/panel");
    uiLabel(s, contPanel, "Title", "Continue?", 44, {0.5f, 1.f}, {0.5f, 1.f}, {500.f, 60.f}, {0.f, -20.f},
            kGold);
    auto* txtTimeCount = uiLabel(s, contPanel, "txtTimeCount", "5", 64, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {200.f, 80.f}, {0.f, 30.f}, kInk);
    txtTimeCount->setShadow(false);
    ButtonParts watch = uiButton(s, contPanel, "btnContinue", "Watch video", {0.5f, 0.f}, {300.f, 86.f},
                                 {0.f, 120.f}, kGreen, 26, "ui/btn_green");
    watch.label->gameObject()->transform()->setLocalPosition({20.f, 0.f, 0.f});
    auto* watchIcon =
        uiBox(uiNode(s, watch.object, "Icon", {0.f, 0.5f}, {0.f, 0.5f}, {40.f, 40.f}, {14.f, 0.f}), kWhite,
              "ui/icon_video");
    ButtonParts cancel = uiButton(s, contPanel, "btnCancelContinue", "No thanks", {0.5f, 0.f}, {200.f, 60.f},
                                  {0.f, 46.f}, kGrey, 22, "ui/btn_grey");
    cont->setActive(false);

    // --- result panel
    GameObject* result = uiStretch(s, canvasObj, "GameResult");
    uiBox(result, Color(0, 0, 0, 0.6f));
    GameObject* resPanel = uiNode(s, result, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {680.f, 494.f}, {0.f, 0.f});
    uiBox(resPanel, kWhite, "ui/panel");
    auto* title = uiLabel(s, resPanel, "titleGameResult", "", 54, {0.5f, 1.f}, {0.5f, 1.f}, {600.f, 70.f},
                          {0.f, -18.f}, kGold);
    GameObject* objWin = uiNode(s, resPanel, "objWin", {0.5f, 1.f}, {0.5f, 1.f}, {360.f, 8.f}, {0.f, -96.f});
    uiBox(objWin, kGold);
    GameObject* objLose =
        uiNode(s, resPanel, "objLose", {0.5f, 1.f}, {0.5f, 1.f}, {360.f, 8.f}, {0.f, -96.f});
    uiBox(objLose, kRed);
    auto* txtCoinEnd = uiLabel(s, resPanel, "txtCoinEndGame", "Coin : 0", 34, {0.5f, 0.5f}, {0.5f, 0.5f},
                               {500.f, 48.f}, {0.f, 60.f}, Color::rgb255(176, 112, 16));
    auto* txtScoreEnd = uiLabel(s, resPanel, "txtScoreEndGame", "Score : 0", 34, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {500.f, 48.f}, {0.f, 10.f}, kInk);
    txtCoinEnd->setShadow(false);
    txtScoreEnd->setShadow(false);
    ButtonParts x2 = uiButton(s, resPanel, "btnDoubleCoin", "x2 Coins", {0.5f, 0.f}, {280.f, 76.f},
                              {0.f, 160.f}, kGold, 26, "ui/btn_yellow");
    uiBox(uiNode(s, x2.object, "Icon", {0.f, 0.5f}, {0.f, 0.5f}, {40.f, 40.f}, {18.f, 2.f}), kWhite,
          "ui/icon_video");
    ButtonParts replayBtn = uiButton(s, resPanel, "btnReplay", "Replay", {0.5f, 0.f}, {180.f, 70.f},
                                     {-200.f, 64.f}, kBlue, 26, "ui/btn_blue");
    ButtonParts nextBtn = uiButton(s, resPanel, "btnPlay", "Next", {0.5f, 0.f}, {180.f, 70.f}, {0.f, 64.f},
                                   kGreen, 26, "ui/btn_green");
    ButtonParts homeBtn = uiButton(s, resPanel, "btnHomeResult", "Home", {0.5f, 0.f}, {180.f, 70.f},
                                   {200.f, 64.f}, kPanelLight, 26, "ui/btn_grey");
    result->setActive(false);

    // --- the HUD controller
    GameObject* uiObj = s.createObject("UIIngame");
    auto* ui = uiObj->addComponent<UIIngame>();
    ui->fillHpBoss = bossFill;
    ui->continueGroup = cont;
    ui->gameResult = result;
    ui->titleGameResult = title;
    ui->txtScore = txtScore;
    ui->objLose = objLose;
    ui->objWin = objWin;
    ui->btnPlay = nextBtn.object;
    ui->txtScoreEndGame = txtScoreEnd;
    ui->txtCoinEndGame = txtCoinEnd;
    ui->imgBtnContinue = watch.background;
    ui->sprBtnContinue = {engine::SpriteRegistry::global().tryGet("ui/btn_green"),
                          engine::SpriteRegistry::global().tryGet("ui/btn_grey")};
    ui->colorsBtn = {kWhite, Color::rgb255(200, 200, 200)};
    ui->txtBtnContinue = watch.label;
    ui->imgIconBtnContinue = watchIcon;
    ui->txtTimeCount = txtTimeCount;
    ui->btnCancelContinue = cancel.object;
    ui->btnDoubleCoin = x2.object;
    ui->continuePanel = contPanel->getComponent<engine::RectTransform>();
    ui->continuePanelHeights = {kOfferHeight, kOfferHeightClosed};
    ui->colorsTitle = {kGold, kRed};

    // --- the controller
    GameObject* gmObj = s.createObject("GameManager");
    auto* audio = gmObj->addComponent<engine::AudioSource>();
    auto* gm = gmObj->addComponent<GameManager>();
    gm->battle = battle;
    battle->listener = gm;
    gm->_camera = cam;
    gm->camAnim = camAnim;
    gm->dotStart = dotStart;
    gm->dotEnd = dotEnd;
    gm->lineDot = lineDot;
    gm->hero = hero;
    gm->targetCoinPosition = coinTarget;
    gm->helpGroup = helpAnim;
    gm->audioSource = audio;
    gm->shaw = saw;
    gm->wood = wood;
    gm->rope = rope;
    gm->drill = drill;
    gm->shawBlade = sawBlade;
    gm->swing = swing;
    gm->imgFillProcess = fill;
    gm->txtLevel = txtLevel;
    gm->txtNameHero = banner;
    gm->txtNameHeroAnim = bannerAnim;
    gm->trajectories = paths;
    gm->ui_Controller = ui;
    gm->txtCoinSkill = skillPrices;
    gm->imgSkillButtons = skillFaces;
    // Until the attempt starts: the opening prices, and no level title or progress bar yet
    // (the start shows the ones that belong to the mode and level).
    for (size_t i = 0; i < skillPrices.size(); ++i)
        skillPrices[i]->setText(std::to_string(gm->numCoinSkillValue[i]));
    txtLevel->gameObject()->setActive(false);
    progress->setActive(false);
    hero->gameManager = gm;

    // Buttons. Home leads to the home screen (the game always installs it; leaving the game is
    // Home's own Escape question).
    auto goHome = [gm] { gm->btn_home(); };
    home.button->onClick.addListener(goHome);
    skillButtons[0]->onClick.addListener([gm] { gm->onClickProtect(); });
    skillButtons[1]->onClick.addListener([gm] { gm->onClickBtnHealing(); });
    skillButtons[2]->onClick.addListener([gm] { gm->onClickBtnFire(); });
    skillButtons[3]->onClick.addListener([gm] { gm->onClickBtnFrezze(); });
    watch.button->onClick.addListener([gm] { gm->onWatchVideoToContinue(); });
    cancel.button->onClick.addListener([gm] { gm->onShowDialogGameLose(); });
    x2.button->onClick.addListener([gm] { gm->onWatchVideoGetCoin(); });
    replayBtn.button->onClick.addListener([gm] { gm->replay(); });
    nextBtn.button->onClick.addListener([gm] { gm->NextLevel(); });
    homeBtn.button->onClick.addListener(goHome);

    // The scene's message dialog, toast and gift panel (on the "Popup" layer, over the HUD).
    NotificationPopup* popup = ServicesUi::buildNotificationPopup(s);
    {
        engine::Transform* root = popup->transform();
        while (root->parent()) root = root->parent();
        root->gameObject()->setTimeMode(engine::TimeMode::Ui);
    }
    // Whatever covers the battle (an advert, the dialog, the settings) holds it still.
    auto* pause = s.createObject("BattlePause")->addComponent<BattlePause>();
    // The toast line sits above the skill buttons, whose refusals it mostly reports.
    if (GameObject* toast = popup->gameObject()->find("Toast"))
        if (auto* r = toast->getComponent<engine::RectTransform>()) r->setAnchors({0.5f, 0.3f}, {0.5f, 0.3f});

    // The settings popup: music and sound volumes, vibration. Its own canvas keeps it over the
    // HUD and under the dialog. Closing it keeps the volumes in the profile at once: a player
    // who turns the music down and leaves the battle finds it down next time.
    {
        GameObject* settingCanvas = ServicesUi::createCanvas(s, "SettingCanvas", "Popup", 50);
        Setting* setting = ServicesUi::buildSettingPopup(settingCanvas, ServicesUi::buildFade(settingCanvas));
        GameObject* popup = setting->gameObject();
        gear.button->onClick.addListener([popup] { popup->setActive(true); });
        // The popups stay alive while the battle under them stands still.
        settingCanvas->setTimeMode(engine::TimeMode::Ui);
        pause->settingsPopup = popup;
        if (auto* close = popup->find("Panel/BtnClose"))
            if (auto* b = close->getComponent<engine::Button>())
                b->onClick.addListener([] {
                    if (DataHolder::ins) DataHolder::ins->gameData.writePre();
                });
    }

    // The reward popups: the boss-level reward, the daily video ladder (its gift button on the
    // HUD) and the rating prompt.
    RewardsUi::buildBattle(s, gm, pause);

    // The field: whatever the UI does not take aims.
    GameObject* field = s.createObject("InputField");
    auto* surface = field->addComponent<engine::InputSurface>();
    surface->onPointerDown.addListener([gm](Vec2) { gm->onClickDown(); });
    surface->onPointerDrag.addListener([gm](Vec2) { gm->onClickDrag(); });
    surface->onPointerUp.addListener([gm](Vec2) { gm->onClickUp(); });
}

}  // namespace game
