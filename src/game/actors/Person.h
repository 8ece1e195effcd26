#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core.h"
#include "game/actors/ArmPoses.h"
#include "game/core/E_Behaviour.h"
#include "game/data/GameConfig.h"
#include "game/events/EventStream.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class LineRenderer;
class Animator;
class Rigidbody2D;
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

enum class ArrowSkill : int32_t;
enum class BodyParts : int32_t;
enum class Weapons : int32_t;

class Arrow;
class ObjBase;
class BattleContext;
class BattleListener;
class PlatformDynamic;
struct LandedBlow;

// What a blow did: whether it reached the hit points at all, how many it took, and whether it
// killed. The combatants' own reactions (numbers, score, skills) start from it.
struct HitResult {
    bool landed = false;
    int damage = 0;
    bool killed = false;
    explicit operator bool() const { return landed; }
};

// What every combatant of a battle shares: its rig, hit points and bar, the projectiles loaded
// in its hands, and the duel's actions: draw (archeryDown), aim (archeryUp), release (attack,
// attack_x2), rest (idle), take a hit, heal, die as a ragdoll. A combatant faces right when the
// horizontal scale of its transform is positive (the hero) and left when negative (enemies).
class Person : public E_Behaviour {
  public:
    Person();

    bool isHero = false;
    int id = 0;
    int idArchery = 0;
    Weapons weapons{};
    engine::SpriteRenderer* archerySpr = nullptr;
    std::string _name;
    int HP_before = 100;
    float HP_current = 100.f;
    int dame = 10;
    float betweenTurnAtackMin = 2.f;
    float betweenTurnAtackMax = 4.f;
    bool is_die = false;
    int rateHit = 50;
    engine::LineRenderer* lineArchery = nullptr;
    std::array<engine::Vec3, 3> points_idle;
    std::array<engine::Vec3, 3> points;
    ObjBase* handLeft_rotate = nullptr;
    std::vector<ObjBase*> baseHands;
    engine::GameObject* pointArchery = nullptr;
    std::vector<Arrow*> arrows;
    int numArrow = 1;
    engine::GameObject* arrowParrent = nullptr;
    float force = 0.f;
    bool canAttack = true;
    engine::Animator* body_animator = nullptr;
    // The battle it reports to (the controller, through its narrow listener).
    BattleListener* gameManager = nullptr;
    // The battle's objects (pool, events, sound); given when the combatant is made.
    BattleContext* battle = nullptr;
    engine::Animator* imgHPfade = nullptr;
    engine::GameObject* imgHPfill = nullptr;
    engine::Rigidbody2D* rigBody = nullptr;
    std::vector<engine::Rigidbody2D*> rigids;
    std::vector<engine::Vec3> arrowsRotation;
    BodyParts bodyParts_latest{};
    ArrowSkill skillOfArrow{};
    engine::AudioSource* audioSource = nullptr;
    const engine::AudioClip* hit_1 = nullptr;
    const engine::AudioClip* hit_2 = nullptr;
    const engine::AudioClip* audio_die = nullptr;
    engine::Rigidbody2D* arrowParrentRid = nullptr;
    PlatformDynamic* platformDynamic = nullptr;
    engine::GameObject* eff_hp = nullptr;
    bool is_idle = false;
    engine::GameObject* rightHandFake = nullptr;
    engine::GameObject* rightHand = nullptr;
    std::vector<engine::SpriteRenderer*> sprsCharater;
    bool callDisObj = false;
    bool theFirstInit = false;

    // The drawn-back poses archeryDown returns to (the rig file's, set by the template).
    ArmPoses armPoses;

    // The angle of the last aim (archeryUp), reported with each shot.
    float angleLatest = 0.f;

    virtual void init();
    // A blow of `dame` at `bodyParts`, from `arrow` when a projectile dealt it: the projectiles'
    // table decides first whether a blow of that side may hurt this combatant (for a blow that
    // did not come through a contact too), then the hit step.
    HitResult hit(int dame, BodyParts bodyParts, Arrow* arrow);
    // A projectile's blow that its contact has already let through (its zone said it hurts).
    HitResult hurtBy(const Arrow& arrow, int dame, BodyParts bodyParts);
    virtual void attack();
    virtual void idle();
    // The one death step (a killing blow's, a burn's last tick, or a call of its own): the kind's
    // part before the fall, the rag-doll fall, the coins, what the kind switches off, the death's
    // event and the battle told once. Refused while the attempt is not live.
    void die();
    virtual void archeryDown();

    // Draws to `force`, kept within the bow's bounds, at `angle`; returns the force it took.
    float archeryUp(float force, float angle);
    // Drawn far enough for a release to shoot.
    bool drawn() const;
    // What a release did: whether it shot (drawn far enough), and at what angle and force.
    struct Release {
        bool shot = false;
        float angle = 0.f;
        float force = 0.f;
    };
    // The aim's release: decides once whether the draw shoots, shoots the volley (doubled when
    // the loaded skill or the bow says so; the skill is spent either way) and rests.
    Release release();
    void attack_x2();
    void healing();
    void updatePercent();
    void onResetPlatformMove();
    void setActiveHandRight(bool isActive);
    void resetOnBasehand();
    void playAudio(const engine::AudioClip* clip);
    // Requests a body state: switches to it unless it is already the current one.
    void playAnim(const std::string& name);
    // Plays a body state from its start (`now` is not used).
    void playAnim(const std::string& name, bool now);
    void loadSprite(int idHero);

    // Damage a projectile of `dame` deals to `bodyParts`, truncated toward zero.
    static int scaledDamage(int dame, BodyParts bodyParts);
    // How the battle's event stream names this combatant: "hero", or an enemy's number in spawn
    // order within its battle (the controller gives it as the enemy joins).
    EventValue eventTarget{"hero"};

  protected:
    void awake() override;
    // Every release doubles (the hero's bow that says so).
    bool doublesEveryRelease = false;

    // The kind's reaction to a blow the hit step landed and that did not kill, told once, after
    // the step damaged and reported. A killing blow goes to beforeFall instead.
    virtual void struck(const HitResult& result, BodyParts bodyParts, const Arrow* arrow);

    // What the kind does about its own fall, said before it: its part before the fall is done by
    // then, and the rest is data the death step works through in order.
    struct Fall {
        // Coins thrown from where it fell: [min, max] of a head's blow, and of any other.
        bool dropsCoins = false;
        std::array<int, 2> headCoins{};
        std::array<int, 2> otherCoins{};
        // Switched off once the coins are out: a pending call cancelled, then an object hidden.
        struct Off {
            const char* call = nullptr;
            engine::GameObject* object = nullptr;
        };
        std::array<Off, 2> off{};
        // A killing blow shows its number this high above and is told as a landed blow (an
        // enemy's: it scores, a boss's bar empties); a fall that does not shows nothing.
        bool showsBlow = false;
        float numberAbove = 0.f;
        bool boss = false;
    };
    // The kind's part before the fall (called once, only for a fall that happens) and the data
    // for the rest.
    virtual Fall beforeFall();
    // Whether `amount` off the hit points leaves none.
    bool killedBy(int amount) const { return HP_current - float(amount) <= 0.f; }

    // The one damage step of a blow and of a burn's tick: the hit points go down; a killing one
    // (its `fall` already said by the kind) falls; the event is written ("hit" with the blow's
    // part and `dame`, or "burn", then "death"), the battle told of a fall, then the death's or a
    // hurt sound. True when it killed.
    struct Damage {
        int amount = 0;
        bool burn = false;
        BodyParts part{};
        int dame = 0;
    };
    bool takeDamage(const Damage& damage, const Fall* fall);
    void playHurtSound();

    // Every loaded projectile is launched with the thrower's damage and skill; slots emptied.
    void launchAll();
    // A release already decided (drawn far enough or not): one volley, or two (the second a
    // moment after the first); either way the combatant rests.
    void shootOnce(bool drawnEnough);
    void shootTwice(bool drawnEnough);
    void emitShot(int count, ArrowSkill skill) const;
    bool facingRight() const;

  private:
    HitResult land(int dame, BodyParts bodyParts, const Arrow* arrow);
    // The rag-doll fall and its coins; returns how many coins it threw.
    int fall(const Fall& fall);
    // The battle told once of the fall, with the killing blow when it is to be told as one.
    void tellFall(const LandedBlow* blow);
};

}  // namespace game
