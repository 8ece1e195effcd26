/*
 * Handles one stake button of the wheel: it labels itself from num, and a selection registers it
 * with the shared Spin and restyles both itself and the wheel's spin button.
 */
#include "game/rewards/ButtonBetLucky.h"

#include <string>

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/GameTexts.h"
#include "game/rewards/Spin.h"

namespace game {

void ButtonBetLucky::awake() {
    if (txt)
        txt->setText(num == 0 ? GameTexts::get(scene()->services(), GameTexts::SpinFree)
                              : std::to_string(num));
    // An object without a Button gets no click listener, but onEnable can still select it.
    if (auto* b = gameObject()->getComponent<engine::Button>())
        b->onClick.addListener([this] { OnEventClick(); });
}

// This goes through the same path as a click, so it also does nothing while the wheel turns.
void ButtonBetLucky::onEnable() {
    if (num == 100) OnEventClick();
}

void ButtonBetLucky::OnEventClick() {
    // The stake is taken when the wheel starts; while it turns the bet stays as it was.
    if (!spin || spin->isSpinning) return;
    spin->OnSelectGiftBet(this);
    // A stake of 0 is the free spin, which is paid for by watching a video.
    const bool video = num == 0;
    if (img) img->setSprite(video ? spin->sprBtnRed : spin->sprBtnBlue);
    if (spin->txtBtnSpin)
        spin->txtBtnSpin->setText(
            GameTexts::get(scene()->services(), video ? GameTexts::SpinWatchToSpin : GameTexts::SpinButton));
    if (spin->btnVideo) spin->btnVideo->setActive(!video);
    if (spin->spinVideoIcon) spin->spinVideoIcon->setActive(video);
    if (txt) txt->setColor(video ? spin->colorTxtRed : spin->colorTxtBlue);
}

}  // namespace game
