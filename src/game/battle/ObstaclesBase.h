#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace game {

// An obstacle a wave puts between the two sides. The base takes nothing down; the variants do.
class ObstaclesBase : public engine::Component {
public:
    virtual void onDisbleObj() {}

    void delayFunction(float time, std::function<void()> action);

protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
