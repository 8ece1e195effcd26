#pragma once
#include <array>
#include <cstdint>

#include "engine/core.h"
#include "game/core/BattleLayout.h"
#include "game/core/E_Behaviour.h"

namespace engine {
class GameObject;
class Transform;
class Rigidbody2D;
class CapsuleCollider2D;
class SpriteRenderer;
class Animator;
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

class BattleContext;

enum class ArrowSkill : int32_t;
enum class Weapons : int32_t;

class Person;
class BoxTrigger;

// The one projectile: an arrow, a thrown axe or a thrown spear (`weapons`). Held as a static
// body in a thrower's hands, flies as a dynamic body turned along its velocity, and ends stuck
// (fading), deflected (tumbling) or out of the field; every path ends back in the pool.
class Arrow : public E_Behaviour {
  public:
    engine::Rigidbody2D* rigid = nullptr;
    engine::GameObject* arrowHead = nullptr;
    int dame = 0;
    engine::CapsuleCollider2D* cir2d = nullptr;
    engine::SpriteRenderer* spr = nullptr;
    engine::Animator* anim = nullptr;
    int sub = 0;
    bool isFire = false;
    engine::GameObject* trailObj = nullptr;
    bool fromHero = false;
    engine::GameObject* fireEff = nullptr;
    engine::GameObject* iceEff = nullptr;
    std::array<engine::GameObject*, 4> trailEff{};
    engine::AudioSource* audioSource = nullptr;
    int id = 0;
    ArrowSkill arrowSkill{};
    Person* person = nullptr;
    // The battle it belongs to; given by the pool that made it.
    BattleContext* battle = nullptr;
    bool parrentWood = false;
    Weapons weapons{};
    engine::Animator* animFake = nullptr;
    engine::SpriteRenderer* axeFake = nullptr;

    // Template data per family, indexed by Weapons (Archery, axe, Spear): where the tip marker
    // sits and the launch sound.
    std::array<engine::Vec3, 3> arrowHeadByWeapon{engine::Vec3(2.65f, 0.f, 0.f), engine::Vec3(1.f, 0.f, 0.f),
                                                  engine::Vec3(2.65f, 0.f, 0.f)};
    std::array<const engine::AudioClip*, 3> launchClipByWeapon{};
    // The thud of a projectile striking a combatant (played by the hit zone), or none.
    const engine::AudioClip* hitClip = nullptr;

    // Field bounds: a flying projectile outside them goes back to the pool at once.
    static constexpr float kFieldMinX = BattleLayout::kFieldMinX;
    static constexpr float kFieldMaxX = BattleLayout::kFieldMaxX;
    static constexpr float kFieldMinY = BattleLayout::kFieldMinY;

    void onSetup(int id);
    void fire(float force, bool fromHero, ArrowSkill arrowSkill, Person* person);
    void fire(float force, bool fromHero);
    engine::Vec2 getArrowNormalize() const;
    engine::GameObject* getEffect(int id) const;
    void destroyArrow();
    // The strike's thud at the sound volume, on the projectile's own source.
    void playHit();
    void destroyArrowNow();
    void disableFromProtect();

    // Stops the flight and leaves the projectile embedded in `into` (a hit zone, wood or a
    // platform), drawn behind it.
    void stickInto(engine::Transform* into);
    // Shows the axe itself instead of its spinning copy (once it stops flying).
    void showStillAxe();

    // Called by the pool when the projectile comes back: forgets its stuck state.
    void onReturnedToPool();

  protected:
    void onEnable() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void stopFlight();
    // Struck a combatant's body part: it sticks there and the combatant takes the hit.
    void hurt(BoxTrigger& zone);
    // Stuck anywhere (a hit zone too), so that a projectile deactivated with what it struck
    // never comes back to life inside it.
    bool stuck_ = false;
    bool returnPending_ = false;
};

}  // namespace game
