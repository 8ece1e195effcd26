#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Room for a busy battle up front: pooled objects switch their renderers on and off all the time,
// and the list should never grow in the middle of a frame.
RenderRegistry::RenderRegistry() {
    renderers_.reserve(2048);
    cameras_.reserve(8);
}

// Each renderer knows its place, so that pooled objects switching on and off cost no search. The
// list's order means nothing (sorted() orders by layer, order and creation), so the last one
// fills a gap.
void RenderRegistry::add(Renderer* r) {
    int i = r->registryIndex_;
    if (i >= 0 && size_t(i) < renderers_.size() && renderers_[size_t(i)] == r) return;
    r->registryIndex_ = int(renderers_.size());
    renderers_.push_back(r);
}
void RenderRegistry::remove(Renderer* r) {
    int i = r->registryIndex_;
    if (i < 0 || size_t(i) >= renderers_.size() || renderers_[size_t(i)] != r) return;
    Renderer* last = renderers_.back();
    renderers_[size_t(i)] = last;
    last->registryIndex_ = i;
    renderers_.pop_back();
    r->registryIndex_ = -1;
}
void RenderRegistry::add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderRegistry::remove(Camera* c) {
    auto it = std::find(cameras_.begin(), cameras_.end(), c);
    if (it != cameras_.end()) cameras_.erase(it);
}

Camera* RenderRegistry::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject()->compareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderRegistry::sorted(std::vector<Renderer*>& out) const {
    out.assign(renderers_.begin(), renderers_.end());
    std::sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->id() < b->id();
    });
}

}  // namespace engine
