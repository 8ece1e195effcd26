#pragma once
#include "engine/core.h"
#include "engine/scene.h"

namespace engine {
class Transform;
}

namespace game {

// Remembers the pose and parent a rig part had when it was made, and puts it back on demand.
class ObjBase : public engine::Component {
  public:
    engine::Vec3 _localPosition;
    engine::Vec3 _localRotation;  // euler angles; only z turns a 2D part
    engine::Vec3 _localScale{1.f, 1.f, 1.f};
    engine::Transform* parrent = nullptr;

    // Re-parents under the recorded parent, then restores position, scale and rotation.
    void onReset();
    // Records the current pose as the rest pose (done on creation).
    void record();

  protected:
    void awake() override { record(); }
    bool wantsUpdate() const override { return false; }

  private:
    bool recorded_ = false;
};

}  // namespace game
