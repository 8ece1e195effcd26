#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

namespace engine {

// Something drawn in the sorted pass: sprite renderers, line renderers and UI canvases. While
// active and enabled it is listed in the RenderRegistry; the draw pass sorts that list by
// sorting layer, order in layer, then creation. `visible` is the renderer's enabled switch.
class Renderer : public Component {
public:
    enum class Kind { Sprite, Line, Canvas };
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
    bool registered() const { return registered_; }

protected:
    explicit Renderer(Kind k) : kind_(k) {}
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

private:
    Kind kind_;
    int sortingLayer_ = SortingLayers::kDefault;
    int sortingOrder_ = 0;
    bool registered_ = false;
    friend class RenderRegistry;
    int registryIndex_ = -1;  // where the registry keeps it
};

}  // namespace engine
