/*
 * Drives the battle's outcome widgets from values its callers pass in, skipping widgets that
 * aren't set. The continue offer runs on delayed steps, while the way home is a coroutine that
 * loads the scene over several frames.
 */
#include "game/battle/UIIngame.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/battle/BattleServices.h"
#include "game/data/DataHolder.h"

namespace game {
namespace {
// Checks that the scene exists before loading, so a missing one logs an error and leaves the
// battle running.
engine::Routine loadSceneRoutine() {
    co_await engine::NextFrame{};
    auto& scenes = engine::Runtime::get().scenes;
    if (!scenes.hasScene("Home")) {
        engine::Log::error("The home scene is not installed; staying in the battle");
        co_return;
    }
    std::shared_ptr<engine::AsyncOperation> op = scenes.loadSceneAsync("Home");
    // Activation is held back until progress reaches 0.9; the loop then allows it and keeps
    // waiting, a frame at a time, until the load is done.
    op->allowSceneActivation = false;
    while (!op->isDone) {
        if (op->progress >= 0.9f) op->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}
}  // namespace

void UIIngame::OnShowContinue(int num) {
    // Zero picks the first sprite and colour, any other number the second.
    const size_t look = num == 0 ? 0 : 1;
    if (imgBtnContinue) imgBtnContinue->setSprite(sprBtnContinue[look]);
    if (txtBtnContinue) txtBtnContinue->setColor(colorsBtn[look]);
    if (imgIconBtnContinue) imgIconBtnContinue->setColor(colorsBtn[look]);
    if (continueGroup) continueGroup->setActive(true);
    if (btnCancelContinue) btnCancelContinue->setActive(false);
    if (txtTimeCount) txtTimeCount->setText("5");
    setContinuePanelHeight(continuePanelHeights[0]);
    // Each step is timed from here; the count runs to its end even if the offer closes.
    static constexpr const char* kCount[] = {"4", "3", "2", "1"};
    for (int i = 0; i < 4; ++i) {
        const char* label = kCount[i];
        // The label is captured by value because the loop has ended by the time this runs. "4"
        // appears after one second and "1" after four.
        delayFunction(float(i + 1), [this, label] {
            if (txtTimeCount) txtTimeCount->setText(label);
        });
    }
    // At five seconds the number is cleared, the cancel button appears and the panel takes its
    // second height.
    delayFunction(5.f, [this] {
        if (txtTimeCount) txtTimeCount->setText("");
        if (btnCancelContinue) btnCancelContinue->setActive(true);
        setContinuePanelHeight(continuePanelHeights[1]);
    });
}

void UIIngame::setContinuePanelHeight(float h) {
    // A height of zero, the default, means not configured and leaves the panel's size as it is;
    // the width is kept in any case.
    if (!continuePanel || h <= 0.f) return;
    continuePanel->setSizeDelta({continuePanel->sizeDelta().x, h});
}

void UIIngame::SetPercentFillBoss(float per) {
    if (fillHpBoss) fillHpBoss->setFillAmount(per);
}

void UIIngame::OnShowScore(int score) {
    if (txtScore) txtScore->setText(fmt::format("Score : {}", score));
}

void UIIngame::ShowCoinScoreEndGame(int coin, int score) {
    if (txtCoinEndGame) txtCoinEndGame->setText(fmt::format("Coin : {}", coin));
    if (txtScoreEndGame) txtScoreEndGame->setText(fmt::format("Score : {}", score));
}

void UIIngame::OnShowGameResult(bool isWin, int coin, int score) {
    if (gameResult) gameResult->setActive(true);
    ShowCoinScoreEndGame(coin, score);
    if (objWin) objWin->setActive(isWin);
    if (objLose) objLose->setActive(!isWin);
    if (btnPlay) btnPlay->setActive(isWin);
    if (titleGameResult) {
        titleGameResult->setText(isWin ? "Victory!!!" : "You Lose!");
        titleGameResult->setColor(colorsTitle[isWin ? 0 : 1]);
    }
    // The result sound follows the music volume, at full volume when there is no DataHolder
    // instance.
    const float volume = DataHolder::ins ? DataHolder::ins->gameData.musicVolume : 1.f;
    BattleServices::playResultSound(isWin, volume);
}

void UIIngame::LoadSceneHome() { startCoroutine(loadSceneRoutine()); }

}  // namespace game
