#include "game/scenes/GamePlayScene.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/actors/BattleContext.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/BattlePause.h"
#include "game/battle/DrillController.h"
#include "game/battle/FieldKeys.h"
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
#include "game/rewards/RateUs.h"
#include "game/rewards/RewardPopup.h"
#include "game/scenes/ActorTemplates.h"
#include "game/scenes/BattleHud.h"
#include "game/scenes/RewardsUi.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/NotificationPopup.h"
#include "game/services/Setting.h"
#include "game/ui/UiFocus.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// --- field helpers

GameObject* spriteObject(engine::Scene& s, GameObject* parent, const std::string& name,
                         const std::string& key, Vec3 localPos, const std::string& layer, int order,
                         Color color = Color::white()) {
    GameObject* o = s.createObject(name, parent);
    o->transform()->setLocalPosition(localPos);
    auto* r = o->addComponent<engine::SpriteRenderer>(engine::loadSprite(s, key));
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
        spr->setSprite(engine::loadSprite(s, "platforms/hero"));
    } else {
        for (const PlatformLook& l : kLooks) {
            auto* c = o->addComponent<engine::BoxCollider2D>();
            c->setSize({l.width, 0.4f});
            c->setOffset({0.f, -0.2f});
            looks.push_back(engine::loadSprite(s, l.sprite));
        }
        spr->setSprite(looks[0]);
    }
    auto* audio = o->addComponent<engine::AudioSource>();
    audio->setClip(engine::loadClip(s, "hit_wood"));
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
        sh->sprite_shaws = {engine::loadSprite(s, "obstacles/saw_blade")};
    else
        sh->sprite_shaws = {engine::loadSprite(s, "obstacles/saw_0"),
                            engine::loadSprite(s, "obstacles/saw_1")};
    // The saw's mount stands below it, still while the blade turns.
    if (!blade) spriteObject(s, parent, "Mount", "obstacles/saw_mount", {0.f, -0.1f, 0.f}, "Default", 19);
    parent->setActive(false);
    return sh;
}

// What the wood and the rope share over their body and collider: the hinge to their anchor, the
// look, the hit sound, the take-down effect and the controller over them; put up by a wave.
template <class T>
T* hinged(engine::Scene& s, GameObject* parent, GameObject* o, engine::Rigidbody2D* anchor,
          engine::Rigidbody2D* rb, engine::Collider2D* col, const char* look, const char* sound,
          Vec3 impactAt) {
    auto* hinge = o->addComponent<engine::HingeJoint2D>();
    hinge->setConnectedBody(anchor);
    hinge->setAnchor({0.f, 0.f});
    auto* spr = o->addComponent<engine::SpriteRenderer>(engine::loadSprite(s, look));
    spr->setSortingOrder(20);
    auto* audio = o->addComponent<engine::AudioSource>();
    audio->setClip(engine::loadClip(s, sound));
    GameObject* impack = spriteObject(s, o, "impack", "fx/impact", impactAt, "Default", 30);
    auto* h = o->addComponent<T>();
    h->rigBody = rb;
    h->audioSource = audio;
    h->impack = impack;
    h->spr = spr;
    h->pcollider = col;
    parent->setActive(false);
    return h;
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
    return hinged<WoodController>(s, parent, o, anchor, rb, col, "obstacles/wood", "hit_wood", {});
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
    spriteObject(s, parent, "Anchor", "obstacles/rope_anchor", {0.f, 0.f, 0.f}, "Default", 21);
    return hinged<RopeController>(s, parent, o, anchor, rb, col, "obstacles/rope", "whoosh",
                                  {0.f, -2.25f, 0.f});
}

DrillController* makeDrill(engine::Scene& s) {
    GameObject* o = s.createObject("Drill");
    // A steel drill: projectiles glance off it as off a saw.
    o->setTag("shaw");
    staticBody(o);
    auto* col = o->addComponent<engine::BoxCollider2D>();
    col->setSize({0.6f, 2.2f});
    auto* spr = o->addComponent<engine::SpriteRenderer>(engine::loadSprite(s, "obstacles/drill"));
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
    auto* spr = log->addComponent<engine::SpriteRenderer>(engine::loadSprite(s, "obstacles/swing"));
    spr->setSortingOrder(20);
    spriteObject(s, pivot, "Chain", "obstacles/swing_chain", {0.f, -1.05f, 0.f}, "Default", 19);
    spriteObject(s, o, "Frame", "obstacles/swing_frame", {0.f, 0.f, 0.f}, "Default", 21);
    GameObject* eff = spriteObject(s, o, "eff", "fx/impact", {0.f, -3.f, 0.f}, "Default", 30);
    eff->setActive(false);
    auto* audio = o->addComponent<engine::AudioSource>();
    audio->setClip(engine::loadClip(s, "whoosh"));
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

// --- the scene's parts, each made by its builder and handed back for the wiring

struct CameraParts {
    GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    engine::Animator* shake = nullptr;
};

// The rig stays at the origin (the shake moves it, replay puts it back); the lens sits a little
// higher and sees a little wider, so that an enemy on the highest platform, at the top of its
// swing, keeps its head and hit-point bar on screen.
CameraParts buildCamera(engine::Scene& s) {
    CameraParts c;
    c.rig = s.createObject("CameraRig");
    c.rig->transform()->setPosition({0.f, 0.f, -10.f});
    GameObject* lens = s.createObject("Main Camera", c.rig);
    lens->setTag("MainCamera");
    lens->transform()->setLocalPosition({0.f, GamePlayScene::kCameraLift, 0.f});
    c.camera = lens->addComponent<engine::Camera>();
    c.camera->setOrthographicSize(GamePlayScene::kCameraHalfHeight);
    c.camera->setBackgroundColor(Color::rgb255(28, 36, 58));
    c.shake = c.rig->addComponent<engine::Animator>();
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
    c.shake->addClip(std::move(shake));
    return c;
}

// The backdrop (20 x 11.25 units) spans what the camera sees, with room for the shake. The
// DeadLine at the foot of the field is where bodies and coins come to rest, in the picture and
// above the hint bar; its ledge over the skill buttons, under the hero.
void buildBackdrop(engine::Scene& s) {
    GameObject* bg = spriteObject(s, nullptr, "Background", "bg/battle",
                                  {0.f, GamePlayScene::kCameraLift, 0.f}, "Background", 0);
    const float k = (GamePlayScene::kCameraHalfHeight + 0.25f) / 5.625f;
    bg->transform()->setLocalScale({k, k, 1.f});

    GameObject* dead = s.createObject("DeadLine");
    dead->setTag("DeadLine");
    dead->transform()->setPosition({0.f, BattleLayout::kDeadLineTop - 0.5f, 0.f});
    staticBody(dead);
    dead->addComponent<engine::BoxCollider2D>()->setSize({40.f, 1.f});
    GameObject* ledge = s.createObject("DeadLineLeft");
    ledge->setTag("DeadLine");
    const float left = -BattleLayout::kViewHalfWidth - 1.f, right = BattleLayout::kSkillStripRight;
    ledge->transform()->setPosition({0.5f * (left + right), BattleLayout::kSkillStripTop - 0.5f, 0.f});
    staticBody(ledge);
    ledge->addComponent<engine::BoxCollider2D>()->setSize({right - left, 1.f});
}

struct FieldParts {
    BattleContext* battle = nullptr;
    ObjectPooling* pool = nullptr;
    Hero* hero = nullptr;
};

// The battle's context (its objects, as the actors reach them), the pools, the seven enemy
// platforms the waves take their slots on, and the hero on his own, dropped from above his spot.
FieldParts buildField(engine::Scene& s) {
    FieldParts f;
    f.battle = templates::makeBattleContext(s);
    f.pool = templates::makeObjectPooling(s, *f.battle);
    for (int i = 0; i < 7; ++i) {
        PlatformDynamic* p = makePlatform(s, fmt::format("PlatformEnemy_{}", i), "PlatformEnemies", false);
        p->gameObject()->setActive(false);
        f.pool->platformDynamics.push_back(p);
    }
    PlatformDynamic* heroPlatform = makePlatform(s, "PlatformHero", "PlatformHero", true);
    heroPlatform->transform()->setPosition(BattleLayout::kHeroSpot);
    f.hero = templates::makeHero(s);
    f.hero->battle = f.battle;
    f.hero->platformDynamic = heroPlatform;
    f.hero->transform()->setPosition(
        {BattleLayout::kHeroSpot.x, BattleLayout::kHeroDropHeight, BattleLayout::kHeroSpot.z});
    return f;
}

struct Obstacles {
    ObstaclesBase* saw = nullptr;
    WoodController* wood = nullptr;
    RopeController* rope = nullptr;
    DrillController* drill = nullptr;
    ObstaclesBase* sawBlade = nullptr;
    SwingControler* swing = nullptr;
};

// The six obstacles a wave may put up, all down until then.
Obstacles buildObstacles(engine::Scene& s) {
    Obstacles o;
    o.saw = makeSaw(s, "Shaw", false);
    o.wood = makeWood(s);
    o.rope = makeRope(s);
    o.drill = makeDrill(s);
    o.sawBlade = makeSaw(s, "ShawBlade", true);
    o.swing = makeSwing(s);
    // The blade stands on its own (its object is what a wave puts up).
    o.sawBlade->transform()->setParent(nullptr, true);
    o.sawBlade->gameObject()->setActive(false);
    return o;
}

struct AimParts {
    GameObject* dotStart = nullptr;
    GameObject* dotEnd = nullptr;
    engine::LineRenderer* line = nullptr;
    std::vector<TrajectoryParrent*> paths;
};

// The aiming markers, the line between them and the dotted paths the shots will take.
AimParts buildAim(engine::Scene& s) {
    AimParts a;
    a.dotStart =
        spriteObject(s, nullptr, "dotStart", "fx/aim_start", {}, "Effect", 10, Color(1, 1, 1, 0.85f));
    a.dotEnd = spriteObject(s, nullptr, "dotEnd", "fx/aim_end", {}, "Effect", 11, Color(1, 1, 1, 0.85f));
    a.dotStart->setActive(false);
    a.dotEnd->setActive(false);
    GameObject* line = s.createObject("lineDot");
    a.line = line->addComponent<engine::LineRenderer>();
    a.line->setPositionCount(2);
    a.line->setWidth(0.05f, 0.05f);
    a.line->setColor(Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0.25f));
    a.line->setSortingLayerName("Effect");
    line->setActive(false);
    for (int p = 0; p < GamePlayScene::kPaths; ++p) {
        GameObject* path = s.createObject(fmt::format("Trajectory_{}", p));
        auto* t = path->addComponent<TrajectoryParrent>();
        for (int d = 0; d < GamePlayScene::kDotsPerPath; ++d) {
            // Dots fade and shrink away from the bow.
            float k = 1.f - float(d) / float(GamePlayScene::kDotsPerPath);
            GameObject* dot = spriteObject(s, path, fmt::format("dot_{}", d), "fx/dot", {}, "Effect", 5,
                                           Color(1.f, 1.f, 1.f, 0.35f + 0.6f * k));
            float sc = 0.7f + 0.5f * k;
            dot->transform()->setLocalScale({sc, sc, 1.f});
            t->dots.push_back(dot);
        }
        path->setActive(false);
        a.paths.push_back(t);
    }
    return a;
}

struct Controllers {
    UIIngame* ui = nullptr;
    GameManager* gm = nullptr;
    engine::AudioSource* audio = nullptr;
};

Controllers buildControllers(engine::Scene& s) {
    Controllers c;
    c.ui = s.createObject("UIIngame")->addComponent<UIIngame>();
    GameObject* gmObj = s.createObject("GameManager");
    c.audio = gmObj->addComponent<engine::AudioSource>();
    c.gm = gmObj->addComponent<GameManager>();
    return c;
}

struct Covers {
    NotificationPopup* popup = nullptr;
    BattlePause* pause = nullptr;
    GameObject* settings = nullptr;
};

// What may cover the battle, and holds it still while it does: the scene's message dialog,
// toast and gift panel (on the "Popup" layer, over the HUD) and the settings popup (music and
// sound volumes, vibration; its own canvas keeps it over the HUD and under the dialog). The
// popups run on UI time, alive while the battle under them stands still.
Covers buildCovers(engine::Scene& s) {
    Covers c;
    c.popup = ServicesUi::buildNotificationPopup(s);
    engine::Transform* root = c.popup->transform();
    while (root->parent()) root = root->parent();
    root->gameObject()->setTimeMode(engine::TimeMode::Ui);
    c.pause = s.createObject("BattlePause")->addComponent<BattlePause>();
    // The toast line sits low over the ground between the skill buttons (whose refusals it mostly
    // reports) and the enemies' side, above the shooting hint: clear of the field where shots fly.
    if (GameObject* toast = c.popup->gameObject()->find("Toast"))
        if (auto* r = toast->getComponent<engine::RectTransform>()) {
            const Place p = UiLayout::at(BattleHud::kLayout, "Hud.Toast");
            r->setAnchors(p.anchor, p.anchor);
            r->setPivot(p.pivot);
            r->setSizeDelta(p.size);
            r->setAnchoredPosition(p.pos);
        }
    GameObject* settingCanvas = ServicesUi::createCanvas(s, "SettingCanvas", "Popup", 50);
    c.settings =
        ServicesUi::buildSettingPopup(settingCanvas, ServicesUi::buildFade(settingCanvas))->gameObject();
    settingCanvas->setTimeMode(engine::TimeMode::Ui);
    c.pause->settingsPopup = c.settings;
    return c;
}

// --- the wiring: what the controllers reach, and what each button does

struct Parts {
    CameraParts camera;
    FieldParts field;
    Obstacles obstacles;
    AimParts aim;
    BattleHud::Parts hud;
    BattleHud::ContinueOffer offer;
    BattleHud::ResultPanel result;
    Controllers controllers;
    Covers covers;
};

void wireHud(const Parts& p) {
    UIIngame* ui = p.controllers.ui;
    ui->fillHpBoss = p.hud.bars.bossFill;
    ui->continueGroup = p.offer.group;
    ui->gameResult = p.result.group;
    ui->titleGameResult = p.result.title;
    ui->txtScore = p.hud.bars.score;
    ui->objLose = p.result.lose;
    ui->objWin = p.result.win;
    ui->btnPlay = p.result.next->gameObject();
    ui->txtScoreEndGame = p.result.score;
    ui->txtCoinEndGame = p.result.coins;
    ui->imgBtnContinue = p.offer.watchFace;
    engine::SpriteRegistry& sprites = *ui->scene()->sprites();
    ui->sprBtnContinue = {sprites.tryGet("ui/btn_green"), sprites.tryGet("ui/btn_grey")};
    ui->colorsBtn = {Palette::white, Palette::ink};
    ui->txtBtnContinue = p.offer.watchCaption;
    ui->imgIconBtnContinue = p.offer.watchIcon;
    ui->txtTimeCount = p.offer.count;
    ui->btnCancelContinue = p.offer.cancel->gameObject();
    ui->btnDoubleCoin = p.result.doubleCoins->gameObject();
    ui->continuePanel = p.offer.panel;
    ui->continuePanelHeights = p.offer.heights;
    ui->colorsTitle = {Palette::ember, Palette::red};
    ui->txtSurvivalRun = p.result.run;
    ui->txtSurvivalBest = p.result.best;
    ui->resultStats = p.result.stats;
    ui->statsAt = p.result.statsAt;
}

void wireController(const Parts& p, const RewardsUi::Battle& rewards) {
    GameManager* gm = p.controllers.gm;
    p.field.battle->listener = gm;
    BattleViews v;
    v.battle = p.field.battle;
    v._camera = p.camera.rig;
    v.camAnim = p.camera.shake;
    v.dotStart = p.aim.dotStart;
    v.dotEnd = p.aim.dotEnd;
    v.lineDot = p.aim.line;
    v.hero = p.field.hero;
    v.targetCoinPosition = p.hud.counters.coinTarget;
    v.helpGroup = p.hud.help;
    v.audioSource = p.controllers.audio;
    v.shaw = p.obstacles.saw;
    v.wood = p.obstacles.wood;
    v.rope = p.obstacles.rope;
    v.drill = p.obstacles.drill;
    v.shawBlade = p.obstacles.sawBlade;
    v.swing = p.obstacles.swing;
    v.imgFillProcess = p.hud.bars.progressFill;
    v.txtLevel = p.hud.bars.level;
    v.txtNameHero = p.hud.banner.text;
    v.txtNameHeroAnim = p.hud.banner.animator;
    v.trajectories = p.aim.paths;
    v.ui_Controller = p.controllers.ui;
    v.txtCoinSkill = p.hud.skills.prices;
    v.imgSkillButtons = p.hud.skills.faces;
    v.ratePopup = rewards.rate ? rewards.rate->gameObject() : nullptr;
    v.rewardPopup = rewards.reward ? rewards.reward->gameObject() : nullptr;
    gm->setViews(v);
    // Until the attempt starts: the opening prices, and no level title or progress bar yet
    // (the start shows the ones that belong to the mode and level).
    for (size_t i = 0; i < p.hud.skills.prices.size(); ++i)
        p.hud.skills.prices[i]->setText(std::to_string(gm->skillPrice(int(i))));
    p.hud.bars.level->gameObject()->setActive(false);
    p.hud.bars.progress->setActive(false);
    p.field.hero->gameManager = gm;
}

void wireButtons(const Parts& p) {
    GameManager* gm = p.controllers.gm;
    // Home leads to the home screen (the game always installs it; leaving the game is Home's
    // own Escape question).
    auto goHome = [gm] { gm->btn_home(); };
    p.hud.corner.home->onClick.addListener(goHome);
    const auto& skills = p.hud.skills.buttons;
    skills[0]->onClick.addListener([gm] { gm->onClickProtect(); });
    skills[1]->onClick.addListener([gm] { gm->onClickBtnHealing(); });
    skills[2]->onClick.addListener([gm] { gm->onClickBtnFire(); });
    skills[3]->onClick.addListener([gm] { gm->onClickBtnFrezze(); });
    p.offer.watch->onClick.addListener([gm] { gm->onWatchVideoToContinue(); });
    p.offer.cancel->onClick.addListener([gm] { gm->onShowDialogGameLose(); });
    p.result.doubleCoins->onClick.addListener([gm] { gm->onWatchVideoGetCoin(); });
    p.result.replay->onClick.addListener([gm] { gm->replay(); });
    p.result.next->onClick.addListener([gm] { gm->NextLevel(); });
    p.result.home->onClick.addListener(goHome);
    // Closing the settings keeps the volumes in the profile at once: a player who turns the
    // music down and leaves the battle finds it down next time.
    GameObject* settings = p.covers.settings;
    p.hud.corner.setting->onClick.addListener([settings] { settings->setActive(true); });
    if (auto* close = settings->find("Panel/BtnClose"))
        if (auto* b = close->getComponent<engine::Button>())
            b->onClick.addListener([] {
                if (DataHolder::ins) DataHolder::ins->gameData.writePre();
            });
}

// The field: whatever the UI does not take aims, and so do the keys while it has the focus (the
// pointer waits while the keys draw a shot, and they wait for it).
void buildInputField(engine::Scene& s, const Parts& p, UiFocus* focus) {
    GameManager* gm = p.controllers.gm;
    auto* keys = s.createObject("FieldKeys")->addComponent<FieldKeys>();
    auto* surface = s.createObject("InputField")->addComponent<engine::InputSurface>();
    surface->worldCamera = p.camera.camera;
    keys->gm = gm;
    keys->aimBy(*surface);
    keys->panels = {p.result.group, p.offer.group};
    keys->hint = p.hud.helpText;
    keys->hints = BattleHud::helpTexts(s);
    if (focus) focus->field = keys;
}

}  // namespace

void GamePlayScene::install(engine::SceneManager& scenes) {
    scenes.registerScene(kName, [](engine::Scene& s) { build(s); });
}

// The parts in the order they are made (which is the order they wake and update in), then the
// wiring.
void GamePlayScene::build(engine::Scene& s) {
    engine::PhysicsWorld::of(s).setGravity({0.f, kGravity});
    Parts p;
    p.camera = buildCamera(s);
    buildBackdrop(s);
    p.field = buildField(s);
    p.obstacles = buildObstacles(s);
    p.aim = buildAim(s);
    p.hud = BattleHud::build(s, *p.camera.camera);
    p.offer = BattleHud::buildContinueOffer(p.hud.canvas);
    p.result = BattleHud::buildResultPanel(p.hud.canvas);
    p.controllers = buildControllers(s);
    p.covers = buildCovers(s);
    wireHud(p);
    wireButtons(p);
    // The reward popups: the boss-level reward, the daily video ladder (its gift button on the
    // HUD) and the rating prompt.
    const RewardsUi::Battle rewards = RewardsUi::buildBattle(s, p.controllers.gm, p.covers.pause);
    wireController(p, rewards);
    RewardsUi::hideUnderPopups(p.result.group, rewards);
    buildInputField(s, p, rewards.focus);
}

}  // namespace game
