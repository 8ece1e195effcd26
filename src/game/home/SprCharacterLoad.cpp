/*
 * Dresses the hero preview by looking up a sprite for each renderer's object name, and switches it
 * between two fixed placements and between sorting layers.
 */
#include "game/home/SprCharacterLoad.h"

#include "engine/render.h"
#include "engine/scene.h"
#include "game/data/DataHolder.h"

namespace game {

void SprCharacterLoad::LoadSpr(int id) {
    if (!DataHolder::ins) return;
    for (auto* r : sprRens) {
        const SpriteKey& key = DataHolder::ins->GetSpriteParts(true, id, r->gameObject()->name());
        // An empty key leaves the renderer's current sprite in place.
        if (!key.empty()) r->setSprite(engine::loadSprite(*scene(), key));
    }
}

void SprCharacterLoad::SetSortingLayer(std::string_view layer) {
    // The list's entries are used unchecked, so it must hold no null; the weapon and line may be
    // absent.
    for (auto* r : sprRens) r->setSortingLayerName(layer);
    if (sprWeapon) sprWeapon->setSortingLayerName(layer);
    if (lineArchery) lineArchery->setSortingLayerName(layer);
}

void SprCharacterLoad::NormalView() {
    transform()->setLocalScale({kNormalScale, kNormalScale, 1.f});
    transform()->setLocalPosition({kNormalX, kNormalY, 0.f});
}

void SprCharacterLoad::UpgradeView() {
    transform()->setLocalScale({kUpgradeScale, kUpgradeScale, 1.f});
    transform()->setLocalPosition({kUpgradeX, kUpgradeY, 0.f});
}

}  // namespace game
