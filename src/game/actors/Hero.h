#pragma once
#include "game/actors/Person.h"

namespace game {

enum class PlatformMoveType : int32_t;

struct HeroUnlock;

// The player's combatant: faces right, takes its equipment and strength from the profile,
// carries the paid one-shot arrow skills, shows red damage numbers, and loses the battle when
// it dies.
class Hero : public Person {
  public:
    Hero();

    engine::GameObject* protect = nullptr;  // the shield; tagged "Protect"; lives 5 s once shown
    const engine::AudioClip* audio_start = nullptr;
    engine::GameObject* effectContinue = nullptr;
    PlatformMoveType moveType{};
    const engine::AudioClip* audioUpgrade = nullptr;

    // How long the shield stays up once shown, seconds.
    static constexpr float kShieldLifetime = 5.f;

    void init() override;
    void readData();
    HeroUnlock* infoHeroUnlock();
    void attack() override;
    void addFireArrow();
    void AddFreezeSkill();
    void onShowEffContinue();
    void playAudioUpgrade();

    // The equipped bow doubles every release.
    bool bowDuplicate() const { return doublesEveryRelease; }

  protected:
    void struck(const HitResult& result, BodyParts bodyParts, const Arrow* arrow) override;
    Fall beforeFall() override;
    void update() override;

  private:
    bool protectShown_ = false;
};

}  // namespace game
