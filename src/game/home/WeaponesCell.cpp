/*
 * Shows one weapon in the shop, turning on the picture for its kind, and passes clicks to the
 * ShopBow with the kind and index last given to OnShow.
 */
#include "game/home/WeaponesCell.h"

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/home/ShopBow.h"

namespace game {

namespace {
void show(engine::Image* i, bool on) {
    if (i) i->gameObject()->setActive(on);
}
// An empty key leaves the current sprite in place.
void dress(engine::Image* i, const std::string& key) {
    if (i && !key.empty()) i->setSprite(key);
}
}  // namespace

void WeaponesCell::SprAlive(Weapons kind) {
    show(imgArchery, kind == Weapons::Archery);
    show(imgAxe, kind == Weapons::axe);
    show(imgSpear, kind == Weapons::Spear);
}

void WeaponesCell::OnShow(Weapons kind, int index, const std::string& name, const std::string& weaponImage,
                          const std::string& arrowImage) {
    index_ = index;
    weapons_ = kind;
    SprAlive(kind);
    if (kind == Weapons::axe) {
        dress(imgAxe, weaponImage);
    } else if (kind == Weapons::Spear) {
        // Only this branch and the axe's ignore arrowImage; any other kind is dressed as a bow
        // with its arrow.
        dress(imgSpear, weaponImage);
    } else {
        dress(imgArchery, weaponImage);
        dress(imgArrow, arrowImage);
    }
    if (txtName) txtName->setText(name);
}

void WeaponesCell::OnClick() {
    if (shopBow) shopBow->CellClick(weapons_, index_);
}

}  // namespace game
