#pragma once
#include "game/core/E_Behaviour.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace game {

class BattleContext;

class BattleListener;

// A coin thrown out of a dead enemy: it bursts toward the middle of the field, lands, then flies
// to the coin counter and pays one coin on arrival.
class Coin : public E_Behaviour {
  public:
    engine::Rigidbody2D* body2d = nullptr;
    bool isMove = false;
    engine::Collider2D* collider2d = nullptr;
    BattleListener* gameManager = nullptr;
    // The battle it belongs to; given by the pool that made it.
    BattleContext* battle = nullptr;
    static constexpr float speed = 250.f;

    // Seconds from landing to the flight to the counter; distance that counts as arrived.
    static constexpr float kLandDelay = 0.8f;
    static constexpr float kArriveDistance = 0.1f;

    void onFire();

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void startMove();
    bool landingPending_ = false;
};

}  // namespace game
