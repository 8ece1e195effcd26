/*
 * Shows one shop tab at a time and trades gems for coins on tab 1. Opening that tab resets the
 * slider and sets its range from the current balances; dragging turns its value into numConvert_,
 * and the convert button spends that amount through a Purchase. The limit is worked out afresh at
 * each step, so a changed balance cannot leave a stale amount in force.
 */
#include "game/home/ShopGem.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/DataHolder.h"
#include "game/data/FormatCoin.h"
#include "game/home/Purchase.h"
#include "game/services/NotificationPopup.h"
#include "game/ui/UiKit.h"

namespace game {

// Works in 64 bits and rounds down, so the balance plus the coins gained stays within int. With
// 2147483400 coins, 247 more fit; at 100 coins a gem, ten gems held give 2. A negative balance
// counts as zero, which also keeps the result times kCoinsPerGem within int.
int ShopGem::MaxConvertible(int gem, int coin) {
    if (gem <= 0) return 0;
    const int64_t room = (int64_t(INT_MAX) - std::max<int64_t>(coin, 0)) / kCoinsPerGem;
    return int(std::min<int64_t>(gem, room));
}

void ShopGem::onEnable() { OClickTab(0); }

void ShopGem::OClickTab(int index) {
    for (size_t i = 0; i < txtTitles.size(); ++i)
        if (txtTitles[i]) txtTitles[i]->setColor(int(i) == index ? colorLight : colorGray);
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i]) groups[i]->setActive(int(i) == index);
    for (size_t i = 0; i < contents.size(); ++i)
        if (contents[i]) contents[i]->setActive(int(i) == index);
    if (index == 1) InitGroupConvert();
    UiKit::clickSound();
}

void ShopGem::InitGroupConvert() {
    const GameData* gd = DataHolder::ins ? &DataHolder::ins->gameData : nullptr;
    const int gem = gd ? gd->gem : 0;
    if (txtMax) txtMax->setText(std::to_string(gem));
    numConvert_ = 0;
    const int most = MaxConvertible(gem, gd ? gd->coin : 0);
    if (txtCoinsFull) txtCoinsFull->gameObject()->setActive(most < gem);
    if (sliderConvert) {
        sliderConvert->setWholeNumbers(true);
        sliderConvert->setMinValue(0.f);
        // Set without notifying, because OnDragSlider is called below to refresh the labels once
        // the range is complete.
        sliderConvert->setValueWithoutNotify(0.f);
        sliderConvert->setMaxValue(float(most));
    }
    OnDragSlider();
}

void ShopGem::OnDragSlider() {
    const float v = sliderConvert ? sliderConvert->value() : 0.f;
    // float holds whole numbers exactly only up to 2^24; clamp to what the balances allow.
    const GameData* gd = DataHolder::ins ? &DataHolder::ins->gameData : nullptr;
    const int most = gd ? MaxConvertible(gd->gem, gd->coin) : 0;
    // The comparison comes first because converting a float beyond int's range is undefined.
    numConvert_ = std::clamp(v >= float(INT_MAX) ? INT_MAX : int(v), 0, most);
    if (txtGemConvert) txtGemConvert->setText(FormatCoin::NumberDisplay(numConvert_));
    if (txtCoinConvert) txtCoinConvert->setText(FormatCoin::NumberDisplay(numConvert_ * kCoinsPerGem));
}

void ShopGem::OnClickBtnConvert() {
    if (numConvert_ > 0 && DataHolder::ins) {
        DataHolder& dh = *DataHolder::ins;
        const int gems = std::min(numConvert_, MaxConvertible(dh.gameData.gem, dh.gameData.coin));
        const int coins = gems * kCoinsPerGem;  // within INT_MAX by MaxConvertible
        if (gems > 0) {
            Purchase exchange;
            exchange.event = "exchange";
            exchange.currency = GemType::Gem;
            exchange.price = gems;
            exchange.apply = [&dh, coins] { dh.AddCoin(coins); };
            if (exchange.make(dh, {{"gems", gems}, {"coins", coins}}) == Purchase::Result::done &&
                NotificationPopup::ins)
                NotificationPopup::ins->OnShowGiftSuccess(sprCoin ? sprCoin->sprite() : nullptr,
                                                          FormatCoin::NumberDisplay(coins));
        }
        // Runs whether or not the exchange went through, so the slider restarts from zero with the
        // balances as they now are.
        InitGroupConvert();
    }
    UiKit::clickSound();
}

}  // namespace game
