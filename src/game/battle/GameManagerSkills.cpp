// The four paid helps of a battle: shield, heal, fire arrows, freezing arrows.
#include "engine/anim.h"
#include "engine/core.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/actors/BattleContext.h"
#include "game/actors/Hero.h"
#include "game/battle/BattleServices.h"
#include "game/battle/GameManager.h"
#include "game/core/Enums.h"
#include "game/data/GameTexts.h"
#include "game/data/TermKeys.h"

namespace game {

// Recomputes one price from scratch: the base plus half the base for each earlier purchase, with
// the fraction cut off. A base of 25 gives 25, then 37 (25 + 12.5 cut to 12), then 50. The sum
// saturates rather than wrapping. All four buttons are recoloured afterwards, since a new price
// can change what the coins cover.
void GameManager::UpdateTextCoinSkill(int index) {
    if (index < 0 || index >= 4) return;
    const size_t i = size_t(index);
    const int base = numCoinBefore[i];
    numCoinSkillValue[i] =
        engine::satAdd(base, engine::truncToInt(float(numSupport[i]) * float(base) * 0.5f));
    if (txtCoinSkill[i]) txtCoinSkill[i]->setText(std::to_string(numCoinSkillValue[i]));
    refreshSkillLooks();
}

// An index outside 0 to 3 counts as not affordable, so the price array is never read out of
// bounds. Coins equal to the price are enough.
bool GameManager::canAffordSkill(int index) const {
    return index >= 0 && index < 4 && coin >= numCoinSkillValue[size_t(index)];
}

// Changes colour only: a dimmed button is not disabled here, and buySkill checks the coins itself.
void GameManager::refreshSkillLooks() {
    static constexpr engine::Color kOn = engine::Color::white();
    static constexpr engine::Color kOff(0.45f, 0.45f, 0.5f, 0.8f);
    for (int i = 0; i < 4; ++i)
        if (engine::Image* img = imgSkillButtons[size_t(i)]) img->setColor(canAffordSkill(i) ? kOn : kOff);
}

void GameManager::onClickProtect() { buySkill(0); }
void GameManager::onClickBtnHealing() { buySkill(1); }
void GameManager::onClickBtnFire() { buySkill(2); }
void GameManager::onClickBtnFrezze() { buySkill(3); }

// The index goes into the price array unchecked, so callers must pass 0 to 3, as the four click
// handlers do.
void GameManager::buySkill(int index) {
    const size_t i = size_t(index);
    // Kept in a local because UpdateTextCoinSkill overwrites the stored price before the event
    // reports what was paid.
    const int price = numCoinSkillValue[i];
    // Checks in a fixed order; the first that fails decides, and nothing is charged.
    if (coin < price) {
        BattleServices::toast(BattleServices::text(scene()->services(), Term::NOT_ENOUGH_COIN));
        return;
    }
    if (!hero || hero->is_die || !is_gameStart) return;
    // Healing alone also needs an idle hero whose body animator, if he has one, is enabled;
    // otherwise the press is dropped without a toast.
    if (index == 1 && ((hero->body_animator && !hero->body_animator->enabled()) || !hero->is_idle)) return;
    // This switch only refuses; effects wait for the next one, so every early return leaves hero,
    // coins and count untouched.
    switch (index) {
        case 0:
            if (hero->protect && hero->protect->activeSelf()) {
                BattleServices::toast(GameTexts::get(scene()->services(), GameTexts::BattleSkillUsed));
                return;
            }
            break;
        case 1:
            if (hero->HP_current >= float(hero->HP_before)) {
                BattleServices::toast(GameTexts::get(scene()->services(), GameTexts::BattleHpFull));
                return;
            }
            break;
        case 2:
            // Only the same kind refuses: fire can still be bought while the arrows are set to
            // freeze.
            if (hero->skillOfArrow == ArrowSkill::fire) {
                BattleServices::toast(GameTexts::get(scene()->services(), GameTexts::BattleSkillUsed));
                return;
            }
            break;
        case 3:
            if (hero->skillOfArrow == ArrowSkill::freeze) {
                BattleServices::toast(GameTexts::get(scene()->services(), GameTexts::BattleSkillUsed));
                return;
            }
            break;
        default:
            return;
    }
    switch (index) {
        case 0:
            if (hero->protect) hero->protect->setActive(true);
            break;
        case 1:
            hero->healing();
            break;
        case 2:
            hero->addFireArrow();
            break;
        case 3:
            hero->AddFreezeSkill();
            break;
        default:
            break;
    }
    addCoin(-price);
    // Counted before the price is recomputed, so the next purchase costs more: with a base of 100,
    // the first moves it from 100 to 150.
    numSupport[i] = engine::satAdd(numSupport[i], 1);
    UpdateTextCoinSkill(index);
    battle->events.emit("skill", {{"index", index}, {"price", price}, {"balance", coin}});
}

}  // namespace game
