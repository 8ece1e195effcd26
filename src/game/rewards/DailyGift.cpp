#include "game/rewards/DailyGift.h"

#include "engine/core.h"
#include "engine/platform.h"
#include "game/data/DataHolder.h"
#include "game/data/GameTexts.h"
#include "game/data/TermKeys.h"
#include "game/rewards/CellDailyGift.h"
#include "game/rewards/GiftCalendar.h"
#include "game/rewards/RedNodeControl.h"
#include "game/rewards/RewardServices.h"

namespace game {

void DailyGift::awake() {
    dataHolder = DataHolder::ins;
    indexDayOfWeek = GiftCalendar::indexDayOfWeek();
    init();
}

void DailyGift::onEnable() {
    PopupBase::onEnable();
    // Opened again on a later day than the one it was laid out for (the home screen stayed up).
    if (initialised_) rollOverIfNewDay();
}

void DailyGift::update() {
    // The date is looked at about once a second; the calendar follows midnight.
    if (--framesToCheck_ > 0) return;
    // The counter starts at 0, so the first update checks at once and later ones check on every
    // sixtieth call.
    framesToCheck_ = 60;
    rollOverIfNewDay();
}

void DailyGift::rollOverIfNewDay() {
    if (!RewardServices::today(scene()->services()).sameDate(laidOut_)) init();
}

void DailyGift::init() {
    if (!dataHolder) dataHolder = DataHolder::ins;
    if (!dataHolder) return;
    laidOut_ = RewardServices::today(scene()->services());
    GiftCalendar::layOut(dataHolder->dailyGiftData, laidOut_);
    dataHolder->dailyGiftData.writePre();
    initialised_ = true;
    showCells();
}

void DailyGift::showCells() {
    if (!dataHolder) return;
    auto& days = dataHolder->dailyGiftData.giftDays;
    // Stops at the shorter of the two lists, so a scene with fewer cells than days still works.
    for (size_t i = 0; i < cellDailyGifts.size() && i < days.size(); ++i)
        if (cellDailyGifts[i]) cellDailyGifts[i]->onShow(days[i].typeOfDaily);
}

void DailyGift::OnClickBtn(int index) {
    if (!dataHolder || index < 0 || index >= DailyGiftData::kDays) return;
    rollOverIfNewDay();  // a tap just after midnight acts on today's week
    auto& day = dataHolder->dailyGiftData.giftDays[size_t(index)];
    switch (day.typeOfDaily) {
        case TypeOfDaily::Get:
            day.typeOfDaily = TypeOfDaily::Done;
            onGetGift(index);
            showCells();
            break;
        case TypeOfDaily::Done:
            RewardServices::toast(RewardServices::term(scene()->services(), Term::Daily_gift_received));
            break;
        case TypeOfDaily::Miss:
            RewardServices::dialog(GameTexts::get(scene()->services(), GameTexts::DailyWatchAsk),
                                   [this, index] {
                                       RewardServices::showVideo(scene()->services(), "daily_gift",
                                                                 [this, index] { GetGiftWatchVideo(index); });
                                   });
            break;
        case TypeOfDaily::Wait:
            RewardServices::toast(RewardServices::term(scene()->services(), Term::Please_wait_until) + " " +
                                  RewardServices::term(scene()->services(), Term::weekdays[size_t(index)]) +
                                  "!");
            break;
    }
    RewardServices::click();
}

void DailyGift::GetGiftWatchVideo(int index) {
    if (!dataHolder || index < 0 || index >= DailyGiftData::kDays) return;
    auto& day = dataHolder->dailyGiftData.giftDays[size_t(index)];
    // The week may have moved on while the video played: only a day still missed pays.
    if (day.typeOfDaily != TypeOfDaily::Miss) return;
    day.typeOfDaily = TypeOfDaily::Done;
    onGetGift(index);
    showCells();
}

void DailyGift::onGetGift(int index) {
    auto& profile = dataHolder->gameData;
    const int coins = coinGift[size_t(index)];
    dataHolder->AddCoin(coins);
    RewardServices::giftPanel(RewardServices::currencySprite(GemType::Coin), std::to_string(coins));
    int gems = 0;
    if (index == GiftCalendar::kSunday) {
        gems = GiftCalendar::kSundayGems;
        dataHolder->AddGem(gems);
        delayFunction(GiftCalendar::kGemPanelDelay, [gems] {
            RewardServices::giftPanel(RewardServices::currencySprite(GemType::Gem), std::to_string(gems));
        });
    }
    // The coins and the day marked claimed are one save: never paid without the mark, never
    // marked without the pay.
    engine::PreferenceTransaction save(profile.store());
    profile.writePre();
    dataHolder->dailyGiftData.writePre();
    save.commit();
    RewardServices::emitGift("daily", coins, gems, profile.coin, profile.gem);
}

void DailyGift::onClose() {
    PopupBase::onClose();
    // Claims made while the popup was open may have changed what the badge should show.
    if (nodeControl) nodeControl->OnRefesh(RedNodeType::dailyGift);
}

}  // namespace game
