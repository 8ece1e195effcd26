#pragma once
#include "game/core/E_Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Base of the full-screen panels of the home screen: opened by activating their object, closed
// through onClose, which their close buttons call. The fade object, when there is one, is a
// transition that plays on opening and on closing and hides itself.
class PopupBase : public E_Behaviour {
  public:
    engine::GameObject* fade = nullptr;

    virtual void onClose();

  protected:
    // The activation handler.
    void onEnable() override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
