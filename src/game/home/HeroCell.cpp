/*
 * Fills a hero cell's name and picture and keeps its index, which a click hands to the shop's
 * selectHero before the click sound.
 */
#include "game/home/HeroCell.h"

#include "engine/ui.h"
#include "game/home/ShopHero.h"
#include "game/ui/UiKit.h"

namespace game {

void HeroCell::onShow(int index, const std::string& nameHero, const std::string& spr) {
    index_ = index;
    if (txtNameHero) txtNameHero->setText(nameHero);
    if (imgHero && !spr.empty()) imgHero->setSprite(spr);
}

void HeroCell::onClickBtn() {
    if (shopHero) shopHero->selectHero(index_);
    UiKit::clickSound();
}

}  // namespace game
