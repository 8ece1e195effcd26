#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawItems.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderRegistry;

// Something drawn in the sorted pass: sprite renderers, line renderers and renderers that list
// draw items (the UI's canvases). While active and enabled it is listed in its run's
// RenderRegistry (Scene::renderers()); the draw pass sorts that list by sorting layer, order in
// layer, then creation. `visible` is the renderer's enabled switch.
class Renderer : public Component {
  public:
    // Items: a renderer that hands the drawer plain draw items (the UI's canvases).
    enum class Kind { Sprite, Line, Items };
    ~Renderer() override;

    Kind kind() const { return kind_; }
    const std::string& sortingLayerName() const { return SortingLayers::name(sortingLayer_); }
    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayerName(std::string_view name) { sortingLayer_ = SortingLayers::resolve(name); }
    void setSortingLayer(int index) { sortingLayer_ = index; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool visible() const { return enabled(); }
    void setVisible(bool v) { setEnabled(v); }
    // Listed for drawing right now.
    bool registered() const { return registry_ != nullptr; }
    // A renderer of kind Items appends what it draws this frame, in drawing order. `out` is the
    // drawer's own list, kept from frame to frame, so a steady frame allocates nothing.
    virtual void listDrawItems(std::vector<DrawItem>& out) const { (void)out; }

  protected:
    explicit Renderer(Kind k) : kind_(k) {}
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

  private:
    Kind kind_;
    int sortingLayer_ = SortingLayers::kDefault;
    int sortingOrder_ = 0;
    RenderRegistry* registry_ = nullptr;  // the run's, while listed there
    friend class RenderRegistry;
    int registryIndex_ = -1;  // where the registry keeps it
};

}  // namespace engine
