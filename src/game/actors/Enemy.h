#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/actors/Person.h"

namespace game {

enum class EnemyName : int32_t;
enum class SuperSkillEnemies : int32_t;

// A computer-driven combatant: an attack routine that pauses, aims with an error set by its
// accuracy and shoots, over and over; reactions to fire and freeze projectiles; one super
// skill; and the death sequence (coins, slot freed, next wave, back to the pool).
struct EnemyMission;

class Enemy : public Person {
  public:
    Enemy();

    bool isArcheryUp = false;
    static constexpr float angleMax = 180.f;
    float angleFire = 0.f;
    float angleCurrent = 0.f;
    bool addFireArrowSkill = false;
    SuperSkillEnemies superSkillEnemies{};
    int Hp_ActiveSuperSkill = 0;
    engine::GameObject* protect = nullptr;  // the shield; tagged "EnemyProtect"
    bool theFirst = true;
    engine::GameObject* effect_fire = nullptr;
    engine::GameObject* effect_frezee = nullptr;
    int countAutoHit = 0;
    EnemyName enemyName{};
    bool isBoss = false;

    // Burn: ticks, damage per tick, seconds between ticks. Freeze and shield: seconds.
    static constexpr int kBurnTicks = 5;
    static constexpr int kBurnDamage = 50;
    static constexpr float kBurnInterval = 1.f;
    static constexpr float kFreezeTime = 5.f;
    static constexpr float kProtectTime = 5.f;

    void init() override;
    // Takes a wave record's stats (hit points, damage, pacing, accuracy, weapon, kind, super skill
    // and its threshold) as a spawn does before init(); not yet a boss.
    void takeStats(const EnemyMission& m);
    // The root scale for its kind, larger still for the boss of a boss level's last wave (called
    // by init and by the spawn of that wave).
    void applyLooksScale(bool presentedBoss = false);
    // Factors on the template's root scale, by EnemyName, and for a boss (from the rig layout).
    std::array<float, 8> sizeByKind{1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f};
    float bossScale = 1.f;
    void idle() override;

    void startAttact();
    void reAttack();
    void IdleGameLose();
    void disableObj();
    void CallDisObj(float timeDelay);
    void nextRount();
    void disableProtect();
    void disableFreeze();
    void hitAuto();
    void playAnimBody(const std::string& nameAnim);
    void delayAttact(float timeDelay);
    void setValueTo(float _from, float _to, float _time, float timeDelay);
    void tweenOnUpdateCallBack(int newValue);
    void setFireArrowEnemy();
    void loadSpriteEnemy(EnemyName enemyName);

  protected:
    void struck(const HitResult& result, BodyParts bodyParts, const Arrow* arrow) override;
    Fall beforeFall() override;
    void awake() override;
    void update() override;

    // This enemy dies in the last wave of a boss level (it counts as a boss kill).
    bool isBossWave() const;

  private:
    float baseScale_ = 0.f;  // the template's root scale, before any factor
    engine::Routine attackRoutine(float timeDelay);
    bool battleRunning() const;
    uint64_t attackGeneration_ = 0;
};

}  // namespace game
