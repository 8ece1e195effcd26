#include "game/battle/BattleServices.h"

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Vibrator.h"
#include "engine/scene/Runtime.h"
#include "game/data/DataHolder.h"

namespace game {

void BattleServices::playMusicIfStopped() {}
void BattleServices::playMusic(float /*volume*/) {}
void BattleServices::stopMusic() {}
void BattleServices::playResultSound(bool /*isWin*/, float /*volume*/) {}

float BattleServices::volumeSound() { return DataHolder::ins ? DataHolder::ins->gameData.soundVolume : 1.f; }

void BattleServices::vibrate(int milliseconds) {
    auto* rt = engine::Runtime::current();
    if (rt && rt->services.vibrator) rt->services.vibrator->vibrate(milliseconds);
}

void BattleServices::showInterstitial() {}

void BattleServices::showVideoReward(Action success, Action fail) {
    if (videoStandIn) {
        videoStandIn(std::move(success), std::move(fail));
        return;
    }
    // No ad service here: the reward is granted as if the video had been watched.
    engine::Log::info("No video service: the reward is granted");
    if (success) success();
}

void BattleServices::toast(const std::string& text) {
    lastToast = text;
    engine::Log::info("Toast: {}", text);
}

void BattleServices::dialog(const std::string& text, Action ok, Action close) {
    lastDialog = text;
    lastDialogOk = ok;
    lastDialogClose = close;
    engine::Log::info("Dialog: {}", text);
    // With no dialog on screen the player cannot answer: go on as if OK was pressed.
    if (ok) ok();
}

std::string BattleServices::text(const std::string& term) {
    auto* rt = engine::Runtime::current();
    if (rt && rt->services.localization) return rt->services.localization->get(term);
    return term;
}

}  // namespace game
