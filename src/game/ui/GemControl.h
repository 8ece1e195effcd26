#pragma once
#include "engine/core.h"
#include "engine/scene.h"

namespace engine {
class Text;
}

namespace game {

// The coin and gem counter at the top of the home and battle screens. `ins` is the counter of
// the scene that started last.
class GemControl : public engine::Component {
  public:
    static engine::Current<GemControl> ins;

    engine::Text* txtGold = nullptr;
    engine::Text* txtGem = nullptr;

    // Shows the profile's coins and gems.
    void UpdateTotal();
    void SetTextGold(int num);
    void SetTextGem(int num);

    ~GemControl() override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    engine::Current<GemControl>::Claim claim_;  // ins names this one from its start() until it goes
};

}  // namespace game
