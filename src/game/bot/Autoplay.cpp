#include "game/bot/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/actors/Arrow.h"
#include "game/actors/BoxTrigger.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/battle/GameManager.h"
#include "game/battle/ObstaclesBase.h"
#include "game/core/BattleChoice.h"
#include "game/core/Enums.h"

namespace game {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kDeg = 3.14159265358979f / 180.f;
// The hero's bow turns between these drag angles (see Person::archeryUp); a margin inside.
constexpr float kAngleMin = 41.f;
constexpr float kAngleMax = 144.f;
// Adjustments of the drag while watching the dotted path, before the release.
constexpr int kAdjustments = 2;
// Frames between looks at the field while waiting to shoot.
constexpr int64_t kLookFrames = 6;
// Where on the field the bot presses to aim: clear of the HUD, room to drag left and down.
constexpr std::array<Vec2, 3> kPressPoints{{{700.f, 440.f}, {760.f, 400.f}, {640.f, 470.f}}};

bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }

GameObject* findPath(engine::Scene* scene, const char* root, const char* path) {
    if (!scene) return nullptr;
    GameObject* r = scene->find(root);
    if (!r) return nullptr;
    return path ? r->find(path) : r;
}

}  // namespace

Autoplay::Autoplay(Options options)
    : options_(std::move(options)), rng_(options_.seed * 0x9E3779B97F4A7C15ull + 0x5EEDB07ull) {
    options_.skill = std::clamp(options_.skill, 0.f, 1.f);
    if (options_.policy) options_.takeContinue = options_.policy->takeContinue;
    zones_.reserve(64);
    obstacleColliders_.reserve(32);
}

Autoplay::~Autoplay() { close(); }

bool Autoplay::close() {
    if (report_) {
        if (std::fclose(report_) != 0 && !reportFailed_) {
            reportFailed_ = true;
            engine::Log::error("Autoplay report {}: write failed at the end",
                               engine::quotedKey(options_.reportPath));
        }
        report_ = nullptr;
    }
    return !reportFailed_;
}

bool Autoplay::open(std::string* error) {
    if (options_.reportPath.empty()) return true;
    report_ = std::fopen(options_.reportPath.c_str(), "w");
    if (!report_ && error)
        *error = "cannot write the autoplay report " + engine::quotedKey(options_.reportPath);
    return report_ != nullptr;
}

void Autoplay::press(engine::Input& input, Vec2 screen) {
    input.queuePointer({PointerEvent::Type::Down, screen, 0});
}
void Autoplay::drag(engine::Input& input, Vec2 screen) {
    input.queuePointer({PointerEvent::Type::Move, screen, 0});
}
void Autoplay::release(engine::Input& input, Vec2 screen) {
    input.queuePointer({PointerEvent::Type::Up, screen, 0});
}

void Autoplay::rebind(engine::Scene* scene) {
    scene_ = scene;
    sceneId_ = scene ? scene->id() : 0;
    zones_.clear();
    obstacle_ = nullptr;
    obstacleColliders_.clear();
    aim_ = Aim::None;
    clickPending_ = false;
    resultSeenAt_ = -1;
    resultDone_ = false;
    battleCanvas_ = findPath(scene, "Canvas", nullptr);
    continueGroup_ = findPath(scene, "Canvas", "ContinueGroup");
    btnContinue_ = findPath(scene, "Canvas", "ContinueGroup/Panel/btnContinue");
    btnCancelContinue_ = findPath(scene, "Canvas", "ContinueGroup/Panel/btnCancelContinue");
    gameResult_ = findPath(scene, "Canvas", "GameResult");
    btnNext_ = findPath(scene, "Canvas", "GameResult/Panel/btnPlay");
    btnReplay_ = findPath(scene, "Canvas", "GameResult/Panel/btnReplay");
    objWin_ = findPath(scene, "Canvas", "GameResult/Panel/objWin");
    btnHeal_ = findPath(scene, "Canvas", "btnHealing");
    btnShield_ = findPath(scene, "Canvas", "btnProtect");
    btnFire_ = findPath(scene, "Canvas", "btnFire");
    btnFreeze_ = findPath(scene, "Canvas", "btnFrezze");
    dialog_ = findPath(scene, "NotificationPopup", "Dialog");
    dialogOk_ = findPath(scene, "NotificationPopup", "Dialog/Panel/BtnOk");
    giftOk_ = findPath(scene, "NotificationPopup", "GiftSuccess/Panel/BtnOk");
    rewardClaim_ = findPath(scene, "RewardsCanvas", "RewardPopup/Panel/BtnClaim");
    rateCancel_ = findPath(scene, "RewardsCanvas", "RateUs/Panel/BtnCancel");
    advert_ = findPath(scenes_->persistentScene(), "AdOverlay", "Screen");
    btnHomeResult_ = findPath(scene, "Canvas", "GameResult/Panel/btnHomeResult");
    // The home screen's way into a battle; looked for when Home shows (it may still be building).
    homeMode_ = nullptr;
    homeLookAt_ = 0;
    // A new screen: what was awaited on the last one is not awaited any more.
    waiting_.clear();
    resultVideoTried_ = rewardVideoTried_ = false;
    ladderOpen_ = false;
    errands_.clear();
    errand_ = 0;
    paidSpins_ = 0;
    achievementsDry_ = false;
    nextStep(0);
    if (options_.policy && scene && scene->name() == "Home") {
        // The first visit of the session takes the free spin and goes into adventure; a visit
        // after the adventure's share goes into survival when the policy plays some, else the
        // session ends there.
        errands_ = {Errand::Gift,    Errand::Wheel,  Errand::Achievements, Errand::Exchange,
                    Errand::BuyHero, Errand::BuyBow, Errand::Upgrade};
        bool more = visits_ == 0;
        if (visits_ > 0 && !survivalNext_ && options_.policy->survivalPercent > 0 &&
            now_ < options_.sessionMinutes * 60.0) {
            survivalNext_ = true;
            more = true;
        }
        errands_.push_back(more ? Errand::Play : Errand::Quit);
        ++visits_;
    }
}

GameObject* Autoplay::at(const char* root, const char* path) const { return findPath(scene_, root, path); }

void Autoplay::waitFor(const char* screen, const char* control) {
    std::string what = std::string(screen) + ": " + control;
    if (what != waiting_) {
        waiting_ = std::move(what);
        waitingSince_ = now_;
        return;
    }
    if (now_ - waitingSince_ < kGiveUpSeconds) return;
    giveUp("the autoplayer gave up on the " + std::string(screen) + " screen: " + control +
           " did not appear in " + std::to_string(int(kGiveUpSeconds)) + " s");
}

void Autoplay::giveUp(const std::string& why) {
    if (!gaveUp_.empty()) return;
    gaveUp_ = why;
    run_->quit();
}

bool Autoplay::tap(engine::Input& input, GameObject* w, const char* screen, const char* control) {
    // A person's moment between two presses is no wait for the control.
    if (now_ < nextUiAt_) return false;
    if (clickWidget(input, w)) {
        waiting_.clear();
        return true;
    }
    waitFor(screen, control);
    return false;
}

GameObject* Autoplay::findButton(const char* name) const {
    if (!scene_) return nullptr;
    for (auto& o : scene_->objects())
        if (o->name() == name && o->getComponent<engine::Button>()) return o.get();
    return nullptr;
}

bool Autoplay::reachable(GameObject* widget, Vec2 at) const {
    // A person presses only what is on the screen.
    if (!(at.x >= 0.f && at.y >= 0.f && at.x < float(engine::Screen::width()) &&
          at.y < float(engine::Screen::height())))
        return false;
    // Only a control a person could see: nothing of its own screen lies over the point.
    if (auto* canvas = widget->getComponentInParent<engine::Canvas>()) {
        const engine::Canvas* root = canvas;
        while (!root->isRootCanvas())
            if (auto* up = root->gameObject()->transform()->parent())
                root = up->gameObject()->getComponentInParent<engine::Canvas>();
            else
                break;
        engine::Graphic* g = root->raycast(at);
        if (!g) return false;
        const GameObject* hit = g->gameObject();
        if (hit != widget && !hit->transform()->isChildOf(widget->transform())) return false;
    }
    return true;
}

bool Autoplay::clickWidget(engine::Input& input, GameObject* widget) {
    if (!shown(widget) || now_ < nextUiAt_) return false;
    auto* button = widget->getComponent<engine::Button>();
    auto* rect = widget->getComponent<engine::RectTransform>();
    if (!button || !rect || !button->interactable()) return false;
    const Vec2 at = rect->screenCenter();
    if (!reachable(widget, at)) return false;
    pressAt(input, at);
    return true;
}

void Autoplay::pressAt(engine::Input& input, Vec2 at) {
    press(input, at);
    clickPending_ = true;
    clickAt_ = at;
    nextUiAt_ = now_ + 0.35;
}

bool Autoplay::slideTo(engine::Input& input, GameObject* widget, float value) {
    if (!shown(widget) || now_ < nextUiAt_) return false;
    auto* slider = widget->getComponent<engine::Slider>();
    if (!slider || !slider->interactable() || slider->maxValue() <= slider->minValue()) return false;
    // The point along the bar where that value lies, at the bar's middle height.
    const auto f = engine::RectTransform::frameOf(widget);
    const float t =
        std::clamp((value - slider->minValue()) / (slider->maxValue() - slider->minValue()), 0.f, 1.f);
    const Vec2 local{f.rectMin().x + t * f.size.x, (f.rectMin().y + f.rectMax().y) * 0.5f};
    const Vec2 at = engine::RectTransform::canvasToScreen(f.matrix.apply(local));
    if (!reachable(widget, at)) return false;
    pressAt(input, at);
    return true;
}

void Autoplay::fill(engine::Input& input, int64_t frame) {
    frame_ = frame;
    now_ = double(frame) * kStep;
    engine::Scene* active = scenes_->activeScene();
    if (active != scene_ || (active && active->id() != sceneId_)) rebind(active);

    if (gaveUp()) return;
    // An advert on the screen is no wait for a control: its time does not count.
    if (shown(advert_)) {
        advertSeen_ = true;
        if (!waiting_.empty()) waitingSince_ += kStep;
    }
    // A press of a button is released on the next frame, where it was pressed.
    if (clickPending_) {
        release(input, clickAt_);
        clickPending_ = false;
        return;
    }
    GameManager* gm = GameManager::active;
    if (gm && gm->gameObject()->scene() == scene_) {
        // Battle time: none passes while the battle is paused (an advert, a dialog).
        if (gm->battleRunning()) liveSeconds_ += kStep * double(scene_->timeScale());
        battle(input, *gm);
    } else {
        menus(input);
    }
}

void Autoplay::menus(engine::Input& input) {
    if (shown(advert_)) return;
    if (shown(dialog_)) {
        tap(input, dialogOk_, "message", "the dialog's OK");
        return;
    }
    if (now_ < 1.0) return;
    if (options_.policy) {
        homeVisit(input);
        return;
    }
    if (!shown(homeMode_) && now_ >= homeLookAt_) {
        homeMode_ = findButton(options_.survival ? "btnSurvival" : "btnAdventure");
        homeLookAt_ = now_ + 0.5;
    }
    const char* mode = options_.survival ? "btnSurvival" : "btnAdventure";
    if (tap(input, homeMode_, scene_ ? scene_->name().c_str() : "menu", mode)) attemptsSinceHome_ = 0;
}

void Autoplay::battle(engine::Input& input, GameManager& gm) {
    const bool live = gm.battleRunning();
    if (wasLive_ && !live && aim_ != Aim::None) {
        // The attempt ended under the finger: let go.
        release(input, dragAt_);
        aim_ = Aim::None;
    }
    wasLive_ = live;

    // An advert on the screen: watch it to the end.
    if (shown(advert_)) return;
    if (shown(dialog_)) {
        tap(input, dialogOk_, "battle", "the dialog's OK");
        return;
    }

    if (shown(gameResult_)) {
        // Its button pressed: the panel may stay up a while (an advert, the scene going).
        if (resultDone_) return;
        if (resultSeenAt_ < 0) {
            resultSeenAt_ = now_;
            resultVideoTried_ = rewardVideoTried_ = false;
            endAttempt(gm);
            if (options_.attempts > 0 && attemptsEnded_ >= options_.attempts) {
                run_->quit();
                return;
            }
        }
        // A moment to read the panel, then on: the next level after a win, again after a loss,
        // or Home when the session asks for it.
        if (now_ - resultSeenAt_ < 0.8) return;
        // The panel stays hidden under the popups that follow a boss level: each is closed first.
        GameObject* next = shown(btnNext_) ? btnNext_ : btnReplay_;
        if (options_.policy) {
            if (campaignResult(input, next)) return;
        } else {
            for (GameObject* over : {rewardClaim_, giftOk_, rateCancel_})
                if (shown(over)) {
                    tap(input, over, "battle", "the popup over the result panel");
                    return;
                }
        }
        if (options_.homeEvery > 0 && attemptsSinceHome_ >= options_.homeEvery && shown(btnHomeResult_))
            next = btnHomeResult_;
        if (tap(input, next, "result",
                next == btnHomeResult_ ? "btnHomeResult"
                : next == btnNext_     ? "btnPlay"
                                       : "btnReplay")) {
            resultSeenAt_ = -1;
            resultDone_ = true;
        }
        return;
    }
    resultDone_ = false;
    if (shown(continueGroup_)) {
        if (options_.takeContinue) {
            if (!continueAsked_ && tap(input, btnContinue_, "continue", "btnContinue")) {
                continueAsked_ = true;
                continueAskedAt_ = now_;
            } else if (continueAsked_ && now_ - continueAskedAt_ > 2.0 && shown(btnCancelContinue_)) {
                // No video came: the offer is refused once its refusal shows.
                clickWidget(input, btnCancelContinue_);
            }
        } else if (shown(btnCancelContinue_)) {
            // The refusal shows after the offer's countdown.
            clickWidget(input, btnCancelContinue_);
        }
        return;
    }
    continueAsked_ = false;
    if (!live) return;
    if (options_.policy && now_ >= timeUpAt() + kLeaveAttemptSeconds) {
        // An attempt that will not end (neither side hits): let go of the bow, then leave.
        if (aim_ != Aim::None) {
            release(input, dragAt_);
            aim_ = Aim::None;
            return;
        }
        tap(input, at("Canvas", "btnHome"), "battle", "btnHome");
        return;
    }

    Hero* hero = gm.views().hero;
    if (!hero || hero->is_die) return;
    if (aim_ != Aim::None) {
        adjustAim(input, gm);
        return;
    }
    // Between shots a look at the field a few times a second is enough.
    const bool shotDue = now_ >= nextShotAt_ - 0.2;
    if (!shotDue && frame_ - lastLook_ < kLookFrames) return;
    lastLook_ = frame_;
    foeCount_ = seeFoes(gm);

    // Between shots: the helps the coins can buy.
    {
        const int coins = gm.getCoin();
        int strongest = 0, strongestDrawing = 0;
        bool boss = false;
        for (int i = 0; i < foeCount_; ++i) {
            const BotRules::Foe& f = foes_[size_t(i)];
            if (f.frozen) continue;
            strongest = std::max(strongest, f.dame);
            if (!f.enemy->isArcheryUp) continue;
            strongestDrawing = std::max(strongestDrawing, f.dame);
            boss = boss || f.boss;
        }
        if (hero->is_idle &&
            BotRules::wantsHeal(hero->HP_current, hero->HP_before, coins, gm.skillPrice(1), strongest) &&
            clickWidget(input, btnHeal_))
            return;
        const bool shieldUp = shown(hero->protect);
        if (BotRules::wantsShield(shieldUp, coins, gm.skillPrice(0), hero->HP_before, strongestDrawing,
                                  boss) &&
            clickWidget(input, btnShield_))
            return;
        // Fire or ice for the arrow about to go, at the one it is meant for.
        if (shotDue && hero->skillOfArrow == ArrowSkill::none) {
            const int t = BotRules::pickTarget(foes_.data(), foeCount_, hero->transform()->position().xy());
            if (t >= 0) {
                const BotRules::ArrowHelp help =
                    BotRules::wantsArrowHelp(foes_[size_t(t)], hero->dame, hero->HP_before, coins,
                                             gm.skillPrice(2), gm.skillPrice(3), gm.skillPrice(1));
                if (help == BotRules::ArrowHelp::Fire && clickWidget(input, btnFire_)) return;
                if (help == BotRules::ArrowHelp::Freeze && clickWidget(input, btnFreeze_)) return;
            }
        }
    }
    if (now_ < nextShotAt_ || !hero->canAttack || hero->arrows.empty() || !hero->arrows[0]) return;
    startAim(input, gm);
}

Autoplay::Zones& Autoplay::zonesOf(const Enemy* e) {
    for (auto& z : zones_)
        if (z.enemy == e) return z;
    Zones z;
    z.enemy = e;
    for (engine::Rigidbody2D* rb : e->rigids) {
        if (!rb) continue;
        GameObject* o = rb->gameObject();
        auto* trig = o->getComponent<BoxTrigger>();
        auto* box = o->getComponent<engine::BoxCollider2D>();
        if (!trig || !box) continue;
        if (trig->bodyParts == BodyParts::Head) z.head = box;
        // The upper body is the biggest part that counts in full.
        if (trig->bodyParts == BodyParts::Body && (!z.chest || box->size().y > z.chest->size().y))
            z.chest = box;
    }
    if (zones_.size() == zones_.capacity()) zones_.clear();  // never grows past what it was given
    zones_.push_back(z);
    return zones_.back();
}

int Autoplay::seeFoes(GameManager& gm) {
    int n = 0;
    int bossHp = 0;
    for (const Enemy* e : gm.enemies())
        if (e && e->isBoss && !e->is_die) bossHp = std::max(bossHp, e->HP_before);
    for (const Enemy* e : gm.enemies()) {
        if (!e || e->is_die || !e->gameObject()->activeInHierarchy() || n >= int(foes_.size())) continue;
        Zones& z = zonesOf(e);
        auto centre = [](const engine::BoxCollider2D* b, Vec2 fallback) {
            return b ? b->transform()->transformPoint(b->offset()) : fallback;
        };
        const Vec2 root = e->transform()->position().xy();
        BotRules::Foe& f = foes_[size_t(n++)];
        f.enemy = e;
        f.chest = centre(z.chest, root + Vec2(0.f, 1.3f));
        f.head = centre(z.head, f.chest + Vec2(0.f, 0.7f));
        if (z.lastFrame >= 0 && frame_ > z.lastFrame)
            z.velocity = (f.chest - z.lastChest) * float(1.0 / (double(frame_ - z.lastFrame) * kStep));
        if (z.lastFrame < 0 || frame_ - z.lastFrame > 30) {
            // A new life (or a long look away): its run up and down is learnt again.
            z.velocity = Vec2();
            z.low = z.high = f.chest.y;
        }
        z.low = std::min(z.low, f.chest.y);
        z.high = std::max(z.high, f.chest.y);
        z.lastChest = f.chest;
        z.lastFrame = frame_;
        f.velocity = z.velocity;
        f.low = z.low;
        f.high = z.high;
        f.hp = e->HP_current;
        f.dame = e->dame;
        f.boss = e->isBoss && e->HP_before == bossHp;
        f.shielded = shown(e->protect);
        f.burning = shown(e->effect_fire);
        f.frozen = shown(e->effect_frezee);
    }
    return n;
}

void Autoplay::seeObstacle(GameManager& gm) {
    if (gm.obstacle() == obstacle_) return;
    obstacle_ = gm.obstacle();
    obstacleColliders_.clear();
    if (!obstacle_) return;
    GameObject* o = obstacle_->gameObject();
    if (auto* p = o->transform()->parent()) o = p->gameObject();
    o->getComponentsInChildren(obstacleColliders_);
}

bool Autoplay::pathClear(const BotRules::Launch& from, const BotRules::Shot& shot, float toX) const {
    if (obstacleColliders_.empty()) return true;
    // Only the stretch of the flight where the obstacle can be: around its parts, none of which
    // reaches farther than this from its own middle.
    constexpr float kReach = 2.5f;
    float x0 = 1e9f, x1 = -1e9f;
    for (const engine::Collider2D* c : obstacleColliders_) {
        const float x = c->transform()->position().x;
        x0 = std::min(x0, x - kReach);
        x1 = std::max(x1, x + kReach);
    }
    x0 = std::max(x0, from.tip.x);
    x1 = std::min(x1, toX);
    if (x1 <= x0) return true;
    const float t0 = BotRules::flightTime(from, shot, x0), t1 = BotRules::flightTime(from, shot, x1);
    if (t1 > 100.f) return false;
    // Samples closer than the thinnest obstacle is wide.
    std::array<Vec2, 64> points;
    const int samples = std::clamp(int((x1 - x0) / 0.15f) + 1, 2, int(points.size()));
    BotRules::sampleArc(from, shot, t0, t1, samples, points.data());
    for (int i = 0; i < samples; ++i)
        for (const engine::Collider2D* c : obstacleColliders_)
            if (c->overlapPoint(points[size_t(i)])) return false;
    return true;
}

bool Autoplay::tryTarget(const BotRules::Foe& foe, Vec2 point, float force0, bool lob0,
                         const BotRules::Launch& from, float minEl, float maxEl, BotRules::Shot& out,
                         bool& outLob, BotRules::Shot* blocked) const {
    // The pull and arc that worked last first, then the full pull, then ever softer ones for a
    // higher arc; the flat arc before the lob.
    for (int k = -1; k < 12; ++k) {
        const float force = k < 0 ? force0 : 12.f - 0.5f * float(k);
        for (int arc = 0; arc < 2; ++arc) {
            const bool lob = k < 0 ? (arc == 0) == lob0 : arc == 1;
            BotRules::Shot s{force, 0.f};
            float el = 0.f;
            // Where the target will be when the arrow arrives: solve, lead, solve again.
            if (!BotRules::solve(from, point, force, lob, minEl, maxEl, el)) continue;
            s.elevation = el;
            const Vec2 ahead =
                BotRules::lead(foe, point, BotRules::flightTime(from, s, point.x), options_.skill);
            if (BotRules::solve(from, ahead, force, lob, minEl, maxEl, el)) s.elevation = el;
            if (pathClear(from, s, point.x)) {
                out = s;
                outLob = lob;
                return true;
            }
            if (blocked && blocked->force == 0.f) *blocked = s;
        }
    }
    return false;
}

bool Autoplay::planShot(GameManager& gm, const BotRules::Launch& from, float minEl, float maxEl,
                        BotRules::Shot& out) {
    foeCount_ = seeFoes(gm);
    seeObstacle(gm);
    const Vec2 heroPos = gm.views().hero->transform()->position().xy();
    std::array<int, 16> order{};
    const int n = BotRules::rankTargets(foes_.data(), foeCount_, heroPos, order.data());
    if (n == 0) return false;
    // The one already aimed at stays first while it is worth it.
    for (int k = 1; k < n; ++k)
        if (foes_[size_t(order[size_t(k)])].enemy == target_) std::swap(order[0], order[size_t(k)]);
    BotRules::Shot blocked{0.f, 0.f};
    for (int k = 0; k < n; ++k) {
        const BotRules::Foe& foe = foes_[size_t(order[size_t(k)])];
        if (foe.enemy != target_) {
            // A new target: where to hit it and how hard to pull.
            target_ = foe.enemy;
            aimHead_ = BotRules::aimHead(options_.skill, rng_);
            force_ = BotRules::chooseForce((foe.chest - from.tip).length(), rng_);
            lob_ = false;
        }
        const Vec2 point = aimHead_ ? foe.head : foe.chest;
        bool lob = false;
        if (tryTarget(foe, point, force_, lob_, from, minEl, maxEl, out, lob, k == 0 ? &blocked : nullptr)) {
            // The next look at this target starts from what worked.
            force_ = out.force;
            lob_ = lob;
            return true;
        }
    }
    // Nothing clear: the best shot at the first choice, into whatever is in the way.
    target_ = foes_[size_t(order[0])].enemy;
    if (blocked.force > 0.f) {
        out = blocked;
    } else {
        // Out of reach even at the full pull: the farthest throw towards it.
        out = {12.f, std::clamp(45.f, minEl, maxEl)};
    }
    return true;
}

Vec2 Autoplay::dragPoint(const BotRules::Shot& shot) const {
    // Drag back and down-left of the press: the angle from straight up sets the bow, the
    // length a third of the force (world units).
    const float angle = std::clamp(shot.elevation + angleOffset_, kAngleMin, kAngleMax) * kDeg;
    const float len = std::clamp(shot.force, 0.f, 12.f) / 3.f;
    engine::Camera* cam = scene_ ? engine::Camera::main(*scene_) : nullptr;
    if (!cam) return pressAt_;
    GameManager* gm = GameManager::active;
    // Measured from the press marker the game set down.
    Vec2 start = cam->screenToWorldPoint({pressAt_.x, pressAt_.y, 0.f}).xy();
    if (engine::GameObject* dot = gm ? gm->views().dotStart : nullptr; dot && dot->activeSelf())
        start = dot->transform()->position().xy();
    const Vec2 end = start + Vec2(-engine::pmath::sin(angle), engine::pmath::cos(angle)) * len;
    return cam->worldToScreenPoint({end.x, end.y, 0.f}).xy();
}

bool Autoplay::startAim(engine::Input& input, GameManager& gm) {
    foeCount_ = seeFoes(gm);
    if (BotRules::pickTarget(foes_.data(), foeCount_, gm.views().hero->transform()->position().xy()) < 0)
        return false;
    // A press on the open field, away from anything of the HUD.
    Vec2 at = kPressPoints[0];
    if (battleCanvas_)
        if (auto* canvas = battleCanvas_->getComponent<engine::Canvas>())
            for (Vec2 p : kPressPoints)
                if (!canvas->raycast(p)) {
                    at = p;
                    break;
                }
    target_ = nullptr;
    press(input, at);
    pressAt_ = at;
    dragAt_ = at;
    aim_ = Aim::Pressed;
    adjustments_ = 0;
    holdUntil_ = now_ + BotRules::holdTime(options_.skill, rng_);
    return true;
}

void Autoplay::adjustAim(engine::Input& input, GameManager& gm) {
    Hero* hero = gm.views().hero;
    Arrow* arrow = hero->arrows.empty() ? nullptr : hero->arrows[0];
    if (aim_ == Aim::Release || !arrow || !hero->canAttack) {
        if (aim_ == Aim::Release && !easedOff_ && arrow && hero->canAttack) {
            ++shots_;
            ++attemptShots_;
        }
        release(input, dragAt_);
        aim_ = Aim::None;
        easedOff_ = false;
        nextShotAt_ = now_ + BotRules::reactionTime(options_.skill, rng_);
        return;
    }
    // What the drawn bow shows: where the projectile sits and which way it points.
    BotRules::Launch from;
    const Vec2 nock = arrow->transform()->position().xy();
    from.tip = arrow->arrowHead ? arrow->arrowHead->transform()->position().xy() : nock;
    from.length = (from.tip - nock).length();
    if (aim_ == Aim::Adjusting || aim_ == Aim::Holding) {
        const Vec2 dir = arrow->getArrowNormalize();
        angleOffset_ = hero->angleLatest - engine::pmath::atan2(dir.y, dir.x) / kDeg;
    }
    const float minEl = kAngleMin - angleOffset_, maxEl = kAngleMax - angleOffset_;
    // Steady: the aim stays until it is time to let go, then a last look and the release.
    if (aim_ == Aim::Holding && now_ < holdUntil_) return;
    const bool last = aim_ == Aim::Holding;
    BotRules::Shot shot;
    if (!planShot(gm, from, minEl, maxEl, shot)) {
        // Nothing worth the arrow any more: ease off without shooting.
        drag(input, pressAt_);
        dragAt_ = pressAt_;
        aim_ = Aim::Release;
        easedOff_ = true;
        return;
    }
    planned_ = shot;
    if (last) {
        // The last touch of the hand, never quite what was meant.
        shot = BotRules::spoil(shot, options_.skill, rng_);
        aim_ = Aim::Release;
    } else if (aim_ == Aim::Pressed) {
        aim_ = Aim::Adjusting;
    } else if (++adjustments_ >= kAdjustments) {
        if (now_ >= holdUntil_) {
            // The last touch of the hand, never quite what was meant.
            shot = BotRules::spoil(shot, options_.skill, rng_);
            aim_ = Aim::Release;
        } else {
            // Aimed: hold steady until it is time to let go.
            aim_ = Aim::Holding;
        }
    }
    dragAt_ = dragPoint(shot);
    drag(input, dragAt_);
}

void Autoplay::endAttempt(GameManager& gm) {
    Attempt a;
    a.mode = int(gm.choice().mode);
    a.level = gm.levelIndex() + 1;
    // The mark's own state: the panel it sits on may be hidden under a popup.
    a.won = objWin_ && objWin_->activeSelf();
    a.seconds = liveSeconds_;
    a.hp = gm.views().hero ? std::max(0.f, gm.views().hero->HP_current) : 0.f;
    a.hpMax = gm.views().hero ? gm.views().hero->HP_before : 0;
    if (!a.won && gm.views().hero && gm.views().hero->is_die) a.hp = 0.f;
    a.coins = gm.coinsEarned();
    a.continues = gm.continuesUsed();
    a.shots = attemptShots_;
    last_ = a;
    ++attemptsEnded_;
    ++attemptsSinceHome_;
    liveSeconds_ = 0;
    attemptShots_ = 0;
    if (report_ && !reportFailed_) {
        std::fprintf(report_,
                     "{\"attempt\": %d, \"mode\": \"%s\", \"level\": %d, \"won\": %s, \"seconds\": %.3f, "
                     "\"hp\": %.0f, \"hpMax\": %d, \"coins\": %d, \"continues\": %d, \"shots\": %d}\n",
                     attemptsEnded_, a.mode == int(GameMode::survial) ? "survival" : "adventure", a.level,
                     a.won ? "true" : "false", a.seconds, double(a.hp), a.hpMax, a.coins, a.continues,
                     a.shots);
        if (std::fflush(report_) != 0 || std::ferror(report_)) {
            reportFailed_ = true;
            engine::Log::error("Autoplay report {}: write failed; the report stops after {} attempts",
                               engine::quotedKey(options_.reportPath), attemptsEnded_ - 1);
        }
    }
}

}  // namespace game
