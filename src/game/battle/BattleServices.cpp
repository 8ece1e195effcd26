/*
 * Forwards the battle's requests for sound, vibration, adverts, popups, texts and preferences to
 * whichever service is present, and picks a fallback where one is absent. Sound, adverts and
 * popups go through global instances, while vibration, texts and preferences use the services the
 * caller passes in. The last toast and dialog are recorded before any popup is looked for, so they
 * can be read back without one.
 */
#include "game/battle/BattleServices.h"

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/platform.h"
#include "game/data/DataHolder.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationPopup.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {
engine::AudioSource* music() { return SoundManager::ins ? SoundManager::ins->bg_audioSource : nullptr; }
}  // namespace

void BattleServices::playMusicIfStopped() {
    if (auto* m = music(); m && !m->isPlaying()) m->play();
}
void BattleServices::playMusic(float volume) {
    if (auto* m = music()) {
        m->setVolume(volume);
        m->play();
    }
}
void BattleServices::stopMusic() {
    if (auto* m = music()) m->stop();
}
void BattleServices::playResultSound(bool isWin, float volume) {
    if (!SoundManager::ins) return;
    engine::AudioSource* s = isWin ? SoundManager::ins->win : SoundManager::ins->lose;
    if (!s) return;
    s->setVolume(volume);
    s->play();
}

// The sound manager's own value wins over the profile's; with neither, sounds play at full volume,
// 1.
float BattleServices::volumeSound() {
    if (SoundManager::ins) return SoundManager::ins->volumeSound;
    return DataHolder::ins ? DataHolder::ins->gameData.soundVolume : 1.f;
}

// The player's vibration setting is not looked at here: the caller checks it first, as
// GameManager::camVibrate does.
void BattleServices::vibrate(const engine::Services* services, int milliseconds) {
    if (services && services->vibrator) services->vibrator->vibrate(milliseconds);
}

void BattleServices::showInterstitial() {
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
}

void BattleServices::showVideoReward(Action success, Action fail) {
    if (videoStandIn) {
        videoStandIn(std::move(success), std::move(fail));
        return;
    }
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowVideoReward(std::move(success), std::move(fail));
        return;
    }
    // No ad service here: the reward is granted as if the video had been watched.
    engine::Log::info("No video service: the reward is granted");
    if (success) success();
}

void BattleServices::toast(const std::string& text) {
    lastToast = text;
    if (NotificationPopup::ins) {
        NotificationPopup::ins->onShowToast(text);
        return;
    }
    engine::Log::info("Toast: {}", text);
}

void BattleServices::dialog(const std::string& text, Action ok, Action close) {
    lastDialog = text;
    // Copied before the moves below, which may leave ok and close empty. The copies keep alive
    // whatever the actions captured until they are replaced.
    lastDialogOk = ok;
    lastDialogClose = close;
    if (NotificationPopup::ins) {
        if (close)
            NotificationPopup::ins->onShow(text, std::move(ok), std::move(close));
        else if (ok)
            NotificationPopup::ins->onShow(text, std::move(ok));
        else
            NotificationPopup::ins->onShow(text);
        return;
    }
    engine::Log::info("Dialog: {}", text);
    // With no dialog on screen the player cannot answer: go on as if OK was pressed.
    if (ok) ok();
}

// Without localization the key itself is shown, such as SURVIVAL_MODE for the survival title.
std::string BattleServices::text(const engine::Services* services, const std::string& term) {
    if (services && services->localization) return services->localization->get(term);
    return term;
}

int BattleServices::prefInt(const engine::Services* services, const std::string& key) {
    return services && services->prefs ? services->prefs->getInt(key) : 0;
}

void BattleServices::setPrefInt(const engine::Services* services, const std::string& key, int value) {
    if (services && services->prefs) services->prefs->setInt(key, value);
}

}  // namespace game
