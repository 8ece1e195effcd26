/*
 * Shows the optional fade when a panel opens and when it closes; closing also hides the panel
 * itself.
 */
#include "game/services/PopupBase.h"

#include "engine/scene.h"
#include "game/services/SoundManager.h"

namespace game {

void PopupBase::onEnable() {
    if (fade) fade->setActive(true);
}

void PopupBase::onClose() {
    gameObject()->setActive(false);
    if (fade) fade->setActive(true);
    if (SoundManager::ins) SoundManager::ins->play_audioClick();
}

}  // namespace game
