#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core.h"
#include "game/core/E_Behaviour.h"
#include "game/data/SurvivalRun.h"

namespace engine {
class RectTransform;
class GameObject;
class Image;
class Text;
struct Sprite;
struct AsyncOperation;
}  // namespace engine

namespace game {

// The battle screen's outcome parts: running score, boss bar, the continue offer with its
// countdown, the result panel; and the way home.
class UIIngame : public E_Behaviour {
  public:
    engine::Image* fillHpBoss = nullptr;
    engine::GameObject* continueGroup = nullptr;
    engine::GameObject* gameResult = nullptr;
    engine::Text* titleGameResult = nullptr;
    engine::Text* txtScore = nullptr;
    engine::GameObject* objLose = nullptr;
    engine::GameObject* objWin = nullptr;
    engine::GameObject* btnPlay = nullptr;
    engine::Text* txtScoreEndGame = nullptr;
    engine::Text* txtCoinEndGame = nullptr;
    engine::Image* imgBtnContinue = nullptr;
    std::array<const engine::Sprite*, 2> sprBtnContinue{nullptr, nullptr};
    std::array<engine::Color, 2> colorsBtn{engine::Color::white(), engine::Color::white()};
    engine::Text* txtBtnContinue = nullptr;
    engine::Image* imgIconBtnContinue = nullptr;
    engine::Text* txtTimeCount = nullptr;
    engine::GameObject* btnCancelContinue = nullptr;
    // The result panel's double-coins button (hidden once its reward is granted).
    engine::GameObject* btnDoubleCoin = nullptr;
    // The continue offer's panel and its heights with the countdown and without it: once the count
    // is over the panel closes up around its buttons instead of keeping an empty band.
    engine::RectTransform* continuePanel = nullptr;
    void SetContinuePanelHeight(float h);
    std::array<float, 2> continuePanelHeights{0.f, 0.f};
    // The result title's colour after a win and after a loss.
    std::array<engine::Color, 2> colorsTitle{engine::Color::white(), engine::Color::white()};
    // After a survival run: how long the hero stood with the kills, and the best run kept. The
    // panel's lines move up to make room for them (statsAt: without them, with them).
    engine::Text* txtSurvivalRun = nullptr;
    engine::Text* txtSurvivalBest = nullptr;
    engine::RectTransform* resultStats = nullptr;
    std::array<engine::Vec2, 2> statsAt{};
    void ShowSurvivalRun(const SurvivalRun& run, const SurvivalRun& best);
    // 83 seconds as "1:23"; an hour and more as "1:02:03".
    static std::string ClockText(int seconds);

    void OnShowContinue(int num);
    void SetPercentFillBoss(float per);
    void OnShowScore(int score);
    // A blow on an enemy: the score after it, and for a boss the share of hit points it has left.
    void OnShowBlow(int score, bool onBoss, float bossShare);
    void ShowCoinScoreEndGame(int coin, int score);
    void OnShowGameResult(bool isWin, int coin, int score);
    void LoadSceneHome();

  protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
