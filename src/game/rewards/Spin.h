#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core.h"
#include "game/data/LuckyData.h"
#include "game/services/PopupBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class DataHolder;
class ButtonBetLucky;

// The lucky wheel popup: pick a stake, pay it (or watch a video for the free one), the wheel
// turns for three seconds and a second later pays the prize it stopped on.
class Spin : public PopupBase {
  public:
    std::vector<int> rotation_slot{0, 45, 90, 135, 180, 225, 270, 315};
    std::vector<int> percent{15, 2, 20, 5, 18, 10, 22, 8};
    bool isSpinning = false;
    engine::GameObject* objSpin = nullptr;
    DataHolder* dataHolder = nullptr;
    const LuckyData* luckyData = nullptr;
    std::array<engine::Image*, LuckyData::kCells> imgGifts{};
    std::array<engine::Text*, LuckyData::kCells> txtGifts{};
    const BetLucky* betLucky = nullptr;
    std::string sprBtnBlue = "ui/btn_blue", sprBtnRed = "ui/btn_red", sprBtnGray = "ui/btn_grey";
    ButtonBetLucky* btnSave = nullptr;
    engine::Text* txtBtnSpin = nullptr;
    engine::Color colorTxtRed = engine::Color::white(), colorTxtBlue = engine::Color::white(),
                  colorTxtGray = engine::Color::white();
    // The object that marks the winning cell while the prize is shown (optional).
    engine::GameObject* winMark = nullptr;
    // The second button, that spins the selected bet for a video (optional). It shows only for a
    // coin bet: on the video bet the spin button itself says "WATCH TO SPIN", and a second
    // button saying the same would be one too many.
    engine::GameObject* btnVideo = nullptr;
    // The video mark on the spin button, shown with "WATCH TO SPIN" (optional).
    engine::GameObject* spinVideoIcon = nullptr;

    void Btn_spin();
    void btn_spinByVideo();
    void OnSelectGiftBet(ButtonBetLucky* bet);
    const BetLucky* GetBetLucky(int bet) const;
    void onSpin();
    int getIndex();
    void GetGiftSpin(int index);
    void onClose() override;

    // The stake and prizes the running spin was paid for, and the cell it will stop on.
    const BetLucky& SpunBet() const { return spunBet_; }
    int SpunCell() const { return spunCell_; }

  protected:
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void PayPrize(bool showPanel);
    BetLucky spunBet_;
    int spunCell_ = -1;
    bool prizeDue_ = false;
    bool pendingStored_ = false;  // the running spin is stored as owed
};

}  // namespace game
