/*
 * Swaps the swinging part for its effect on take-down, and plays its sound on request.
 */
#include "game/battle/SwingControler.h"

#include "engine/audio.h"
#include "engine/scene.h"
#include "game/battle/BattleServices.h"

namespace game {

void SwingControler::onEnable() {
    // Put up again before its take-down had restored it: restore it now.
    if (eff) eff->setActive(false);
    if (parrent) parrent->setActive(true);
}

void SwingControler::onDisbleObj() {
    if (parrent) parrent->setActive(false);
    if (eff) eff->setActive(true);
    // After half a second the parts are put back before the object is switched off, so the next
    // enable finds the swing whole and the effect hidden.
    delayFunction(0.5f, [this] {
        if (eff) eff->setActive(false);
        if (parrent) parrent->setActive(true);
        gameObject()->setActive(false);
    });
}

void SwingControler::playAudio() {
    if (!audioSource) return;
    audioSource->setVolume(BattleServices::volumeSound());
    audioSource->play();
}

}  // namespace game
