/*
 * Fills in the battle screen as the fight reports to it: score and boss bar during play, the timed
 * continue offer, then the result panel. The widget pointers are tested before use, so a screen
 * lacking some of them still works. A survival result takes two calls in order, OnShowGameResult
 * and then ShowSurvivalRun, because the first resets what the second reveals. Leaving for Home
 * runs as a coroutine that loads the scene over several frames.
 */
#include "game/battle/UIIngame.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/battle/BattleServices.h"
#include "game/data/DataHolder.h"
#include "game/data/GameTexts.h"

namespace game {
namespace {
constexpr const char* kRunTerm = "SURVIVAL_RUN_FM";
constexpr const char* kBestTerm = "SURVIVAL_BEST_FM";
constexpr const char* kNewBestTerm = "SURVIVAL_NEW_BEST";

// Holds activation back until the load reports 0.9, then allows it and keeps waiting a frame at a
// time until the operation is done. If Home is missing, it logs an error and ends with the battle
// still up.
engine::Routine loadSceneRoutine(engine::SceneManager& scenes) {
    co_await engine::NextFrame{};
    if (!scenes.hasScene("Home")) {
        engine::Log::error("The home scene is not installed; staying in the battle");
        co_return;
    }
    std::shared_ptr<engine::AsyncOperation> op = scenes.loadSceneAsync("Home");
    op->allowSceneActivation = false;
    while (!op->isDone) {
        if (op->progress >= 0.9f) op->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}
}  // namespace

void UIIngame::OnShowContinue(int num) {
    // Zero picks the first sprite and colour; every other value, negative ones included, picks the
    // second.
    const size_t look = num == 0 ? 0 : 1;
    if (imgBtnContinue) imgBtnContinue->setSprite(sprBtnContinue[look]);
    if (txtBtnContinue) txtBtnContinue->setColor(colorsBtn[look]);
    if (imgIconBtnContinue) imgIconBtnContinue->setColor(colorsBtn[look]);
    if (continueGroup) continueGroup->setActive(true);
    if (btnCancelContinue) btnCancelContinue->setActive(false);
    if (txtTimeCount) txtTimeCount->setText("5");
    SetContinuePanelHeight(continuePanelHeights[0]);
    // Each step is timed from here; the count runs to its end even if the offer closes.
    static constexpr const char* kCount[] = {"4", "3", "2", "1"};
    // Step i fires i + 1 seconds after the offer opens: i = 0 writes "4" at 1 s and i = 3 writes
    // "1" at 4 s. The lambda may keep the label pointer because string literals outlive the call.
    for (int i = 0; i < 4; ++i) {
        const char* label = kCount[i];
        delayFunction(float(i + 1), [this, label] {
            if (txtTimeCount) txtTimeCount->setText(label);
        });
    }
    // The way to refuse appears only now, together with the panel's second height.
    delayFunction(5.f, [this] {
        if (txtTimeCount) txtTimeCount->setText("");
        if (btnCancelContinue) btnCancelContinue->setActive(true);
        SetContinuePanelHeight(continuePanelHeights[1]);
    });
}

void UIIngame::SetContinuePanelHeight(float h) {
    // Heights default to 0, so a panel whose heights were not set keeps its size.
    if (!continuePanel || h <= 0.f) return;
    continuePanel->setSizeDelta({continuePanel->sizeDelta().x, h});
}

void UIIngame::SetPercentFillBoss(float per) {
    if (fillHpBoss) fillHpBoss->setFillAmount(per);
}

void UIIngame::OnShowScore(int score) {
    if (txtScore) txtScore->setText(GameTexts::get(scene()->services(), GameTexts::BattleScoreFm, score));
}

// For an ordinary enemy bossShare is ignored and the bar stays as it was.
void UIIngame::OnShowBlow(int score, bool onBoss, float bossShare) {
    OnShowScore(score);
    if (onBoss) SetPercentFillBoss(bossShare);
}

void UIIngame::ShowCoinScoreEndGame(int coin, int score) {
    if (txtCoinEndGame)
        txtCoinEndGame->setText(GameTexts::get(scene()->services(), GameTexts::BattleCoinFm, coin));
    if (txtScoreEndGame)
        txtScoreEndGame->setText(GameTexts::get(scene()->services(), GameTexts::BattleScoreFm, score));
}

void UIIngame::OnShowGameResult(bool isWin, int coin, int score) {
    if (gameResult) gameResult->setActive(true);
    ShowCoinScoreEndGame(coin, score);
    if (objWin) objWin->setActive(isWin);
    if (objLose) objLose->setActive(!isWin);
    if (btnPlay) btnPlay->setActive(isWin);
    if (titleGameResult) {
        titleGameResult->setText(
            GameTexts::get(scene()->services(), isWin ? GameTexts::BattleVictory : GameTexts::BattleLose));
        titleGameResult->setColor(colorsTitle[isWin ? 0 : 1]);
    }
    // The survival lines show only after a survival run (ShowSurvivalRun, called next).
    for (engine::Text* t : {txtSurvivalRun, txtSurvivalBest})
        if (t) t->gameObject()->setActive(false);
    // Puts the lines back where they belong without survival text, undoing any earlier
    // ShowSurvivalRun.
    if (resultStats) resultStats->setAnchoredPosition(statsAt[0]);
    // Full volume stands in when there is no DataHolder.
    const float volume = DataHolder::ins ? DataHolder::ins->gameData.musicVolume : 1.f;
    BattleServices::playResultSound(isWin, volume);
}

std::string UIIngame::ClockText(int seconds) {
    seconds = std::max(0, seconds);
    // 3723 seconds gives h = 1, m = 62 % 60 = 2 and s = 3, so "1:02:03"; a negative input was
    // raised to 0 and reads "0:00".
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    return h > 0 ? fmt::format("{}:{:02}:{:02}", h, m, s) : fmt::format("{}:{:02}", m, s);
}

void UIIngame::ShowSurvivalRun(const SurvivalRun& run, const SurvivalRun& best) {
    // Replaces the first occurrence of each key, and leaves the text alone where a key is absent.
    // The 3 passed to replace is the length of both keys, so a longer key would need it changed.
    auto filled = [](std::string text, const SurvivalRun& r) {
        for (auto [key, value] :
             {std::pair{"{t}", ClockText(r.seconds)}, std::pair{"{n}", std::to_string(r.kills)}})
            if (auto at = text.find(key); at != std::string::npos) text.replace(at, 3, value);
        return text;
    };
    if (txtSurvivalRun) {
        txtSurvivalRun->setText(filled(BattleServices::text(scene()->services(), kRunTerm), run));
        txtSurvivalRun->gameObject()->setActive(true);
    }
    if (txtSurvivalBest) {
        // This run is the best one when none kept beats it.
        txtSurvivalBest->setText(best.beats(run)
                                     ? filled(BattleServices::text(scene()->services(), kBestTerm), best)
                                     : BattleServices::text(scene()->services(), kNewBestTerm));
        txtSurvivalBest->gameObject()->setActive(true);
    }
    if (resultStats) resultStats->setAnchoredPosition(statsAt[1]);
}

// The routine waits a frame before it looks for the scene, so a missing Home is not known when
// this returns.
void UIIngame::LoadSceneHome() { startCoroutine(loadSceneRoutine(*scene()->manager())); }

}  // namespace game
