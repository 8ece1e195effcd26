#include "game/home/UIController.h"

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "game/core/BattleChoice.h"
#include "game/data/DataHolder.h"
#include "game/data/FormatCoin.h"
#include "game/data/GameTexts.h"
#include "game/home/SceneLoading.h"
#include "game/services/NotificationPopup.h"
#include "game/services/SoundManager.h"
#include "game/ui/UiKit.h"

namespace game {

void UIController::start() {
    engine::PreferenceStore* store = DataHolder::ins ? DataHolder::ins->Store() : nullptr;
    const int played = store ? store->getInt(key) : 0;
    // A stored index with no button (a third mode, a corrupt value) highlights nothing.
    if (played >= 0 && played < int(animators.size()) && animators[size_t(played)] &&
        animators[size_t(played)]->hasState(kHighlight))
        animators[size_t(played)]->play(kHighlight);
    if (DataHolder::ins) DataHolder::ins->gameData.removeADS = false;
    // A spin the last game did not see to its end was paid at start-up: said once, here.
    if (DataHolder::ins && NotificationPopup::ins)
        if (auto spin = DataHolder::ins->TakeResumedSpin())
            NotificationPopup::ins->onShowToast(GameTexts::get(scene()->services(),
                                                               spin->giftType == GemType::Coin
                                                                   ? GameTexts::HomeSpinPaidCoinsFm
                                                                   : GameTexts::HomeSpinPaidGemsFm,
                                                               FormatCoin::NumberDisplay(spin->numGift)));
    if (SoundManager::ins && SoundManager::ins->bg_audioSource) {
        engine::AudioSource* music = SoundManager::ins->bg_audioSource;
        // Coming back from a battle with the music on, it plays on without a restart.
        if (!music->isPlaying()) {
            music->setVolume(DataHolder::ins ? DataHolder::ins->gameData.musicVolume : 1.f);
            music->play();
        }
    }
}

void UIController::onClick_btnStart(int index) {
    // One load at a time: a second press while the battle loads changes nothing.
    if (loading_) return;
    if (DataHolder::ins) {
        BattleChoice& choice = DataHolder::ins->battleChoice;
        if (index == 0) choice.mode = GameMode::adventure;
        if (index == 1) choice.mode = GameMode::survial;
        // A level asked for on the command line was for the first battle only.
        choice.levelOverride = -1;
    }
    if (DataHolder::ins && DataHolder::ins->Store()) DataHolder::ins->Store()->setInt(key, index);
    loading_ = true;
    startCoroutine(
        SceneLoading::run(*scene()->manager(), "GamePlay", imgFillLoading, rectBow, canvasLoading));
}

void UIController::onClickBtnOpenHero() {
    if (fade) fade->setActive(true);
    if (heroGroup) heroGroup->setActive(true);
    PlayAudioClick();
}

void UIController::onClickBtnCloseHero() {
    if (fade) fade->setActive(true);
    if (heroGroup) heroGroup->setActive(false);
    PlayAudioClick();
}

void UIController::PlayAudioClick() { UiKit::clickSound(); }

}  // namespace game
