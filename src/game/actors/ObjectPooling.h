#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core.h"
#include "engine/scene.h"

namespace engine {
class GameObject;
}

namespace game {

enum class Weapons : int32_t;

class Arrow;
class BattleContext;
class Coin;
class Enemy;
class NumberSpr;
class PlatformDynamic;

// The battle's single keeper of recycled objects: projectiles, enemies, coins, damage numbers
// and short effects. Nothing in a battle is destroyed. Templates are factories that build a
// fresh object tree; a pool clones (calls the factory) only when nothing is free.
//
// Two disciplines: free lists (projectiles, hit effects, damage numbers, enemies) hand an object
// out by removing it and take it back explicitly; scan pools (headshots, coins, ice impacts)
// keep every object and hand out the first inactive one.
class ObjectPooling : public engine::Component {
  public:
    template <class T>
    using Factory = std::function<T*()>;

    // Set from the battle's context when the context takes this keeper.
    static engine::Current<ObjectPooling> ins;
    // The battle it keeps for: every object it makes gets it.
    BattleContext* battle = nullptr;

    Factory<Arrow> arrowTemplate;
    std::vector<Arrow*> arrow_idle;
    std::vector<Arrow*> arrow_play;
    Factory<engine::GameObject> effHeadshotTemplate;
    std::vector<engine::GameObject*> listEffHeadshot;
    Factory<Coin> coinTemplate;
    std::vector<Coin*> listCoin;
    std::vector<Enemy*> listPeron;
    Factory<engine::GameObject> effHealth;
    std::vector<engine::GameObject*> listEffHealth;
    Factory<NumberSpr> effNumTemplate;
    std::vector<NumberSpr*> listEffnum;
    std::vector<PlatformDynamic*> platformDynamics;
    std::vector<Factory<Enemy>> templates_enemy;
    Factory<engine::GameObject> effectIceImpact;
    std::vector<engine::GameObject*> listEffectIceImpact;

    Arrow* getArrow(Weapons weapons, int id);
    void resetArrow(Arrow* arrow);
    engine::GameObject* getEffectHeadshot();
    Coin* getCoin();
    Enemy* getEnemy();
    Enemy* getEnemy(std::string_view nameEnemy);
    void addEnemy(Enemy* person);
    void removeEnemy(Enemy* person);
    // A new enemy built by entry 0 of `templates_enemy` (every kind is that one template,
    // dressed by its EnemyName). It comes active; the spawner sets it up.
    Enemy* getTemplateEnemy();
    engine::GameObject* getEffHealth();
    void addEffHealt(engine::GameObject* eff);
    NumberSpr* getEffNum();
    void addEffNum(NumberSpr* numberSpr);
    engine::GameObject* getEffectIceImpact();

    // Objects made so far, per pool: what the "pools stop growing" checks read.
    struct Counts {
        int arrows = 0, coins = 0, numbers = 0, headshots = 0, hitEffects = 0, iceImpacts = 0, enemies = 0;
        int total() const { return arrows + coins + numbers + headshots + hitEffects + iceImpacts + enemies; }
    };
    const Counts& created() const { return created_; }

    // Fills the lists with inactive objects up front, as a scene would author them, so that a
    // battle reaches its steady set of objects before it starts.
    struct Prefill {
        int arrows = 0, coins = 0, numbers = 0, headshots = 0, hitEffects = 0, iceImpacts = 0;
    };
    void prefill(const Prefill& counts);

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    engine::GameObject* scanPool(std::vector<engine::GameObject*>& list,
                                 const Factory<engine::GameObject>& make, int& counter);
    // Hands the battle to an object just made.
    void adopt(engine::GameObject* o);
    Counts created_;
};

}  // namespace game
