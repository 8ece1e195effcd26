#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "game/services/PopupBase.h"

namespace game {

class DataHolder;
class CellDailyGift;
class RedNodeControl;

// The weekly gift calendar popup: today's gift free, a missed day of this week for a video,
// later days only to look at.
class DailyGift : public PopupBase {
  public:
    DataHolder* dataHolder = nullptr;
    std::vector<CellDailyGift*> cellDailyGifts;  // Monday first
    std::map<std::string, int> indexDayOfWeek;
    std::array<int, 7> coinGift{100, 250, 500, 750, 1000, 1500, 2000};
    RedNodeControl* nodeControl = nullptr;

    void OnClickBtn(int index);
    void onClose() override;

    // Brings the week up to date for today, stores it and shows it.
    void init();
    void onGetGift(int index);
    void GetGiftWatchVideo(int index);

    // The date the shown week was brought up to date for.
    const engine::LocalDateTime& laidOutFor() const { return laidOut_; }

  protected:
    void awake() override;
    void onEnable() override;
    // Watches for midnight while the calendar is open.
    void update() override;
    bool wantsUpdate() const override { return true; }

  private:
    void showCells();
    void rollOverIfNewDay();
    engine::LocalDateTime laidOut_;
    bool initialised_ = false;
    int framesToCheck_ = 0;
};

}  // namespace game
