#include "game/rewards/Spin.h"

#include "engine/anim.h"
#include "engine/core.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/data/DataHolder.h"
#include "game/data/FormatCoin.h"
#include "game/data/GameTexts.h"
#include "game/data/PendingSpin.h"
#include "game/data/TermKeys.h"
#include "game/events/EventStream.h"
#include "game/rewards/ButtonBetLucky.h"
#include "game/rewards/RewardServices.h"
#include "game/rewards/WheelRules.h"

namespace game {

void Spin::awake() {
    dataHolder = DataHolder::ins;
    // A table assigned beforehand is kept, along with the rotation_slot and percent set with it.
    if (dataHolder && !luckyData) {
        luckyData = &dataHolder->luckyData;
        rotation_slot = luckyData->rotation_slot;
        percent = luckyData->percent;
    }
}

const BetLucky* Spin::GetBetLucky(int bet) const { return luckyData ? luckyData->GetBetLucky(bet) : nullptr; }

void Spin::OnSelectGiftBet(ButtonBetLucky* bet) {
    // The stake stays fixed while the wheel turns, so the cells on show remain those being played
    // for.
    if (!bet || isSpinning) return;
    if (btnSave && btnSave != bet) {
        if (btnSave->img) btnSave->img->setSprite(sprBtnGray);
        if (btnSave->txt) btnSave->txt->setColor(colorTxtGray);
    }
    btnSave = bet;
    // Null for an unknown stake, which makes Btn_spin refuse to start.
    betLucky = GetBetLucky(bet->num);
    if (!betLucky) {
        // Refused when content loads; a table edited by hand shows empty cells instead.
        engine::Log::error("Error : the lucky table has no stake {}", bet->num);
        return;
    }
    for (size_t i = 0; i < imgGifts.size() && i < betLucky->cells.size(); ++i) {
        const CellLucky& c = betLucky->cells[i];
        if (imgGifts[i]) imgGifts[i]->setSprite(RewardServices::currencySprite(c.giftType));
        if (txtGifts[i]) txtGifts[i]->setText(FormatCoin::NumberDisplay(c.numGift));
    }
}

void Spin::Btn_spin() {
    if (isSpinning) {
        RewardServices::toast(GameTexts::get(scene()->services(), GameTexts::SpinPleaseWait));
    } else if (!betLucky || !btnSave) {
        engine::Log::error("Error : the wheel has no stake selected");
    } else if (btnSave->num <= 0) {
        RewardServices::showVideo(scene()->services(), "spin", [this] {
            if (isSpinning || !dataHolder) return;
            // Counted before the spin is stored, so that both are kept together.
            dataHolder->gameData.numWatchVideo = engine::satAdd(dataHolder->gameData.numWatchVideo, 1);
            onSpin();
        });
    } else if (dataHolder && dataHolder->gameData.coin < btnSave->num) {
        RewardServices::toast(RewardServices::term(scene()->services(), Term::NOT_ENOUGH_COIN));
    } else if (dataHolder) {
        // Stored with the spin it pays for, when the wheel starts.
        dataHolder->gameData.coin -= btnSave->num;
        // The stake is a change of money like the prize: the stream shows both, so its balances
        // add up.
        EventStream::ins->emit("stake", {{"source", "spin"},
                                         {"coins", btnSave->num},
                                         {"coin", dataHolder->gameData.coin},
                                         {"gem", dataHolder->gameData.gem}});
        RewardServices::refreshCounters();
        onSpin();
    }
    RewardServices::click();
}

void Spin::btn_spinByVideo() {
    if (!isSpinning && betLucky) {
        RewardServices::showVideo(scene()->services(), "spin_video", [this] {
            if (isSpinning || !dataHolder) return;
            dataHolder->gameData.numWatchVideo = engine::satAdd(dataHolder->gameData.numWatchVideo, 1);
            onSpin();
        });
    }
    RewardServices::click();
}

int Spin::getIndex() {
    engine::Random* draws = scene()->random();
    const int r = draws ? draws->range(0, 100) : 0;
    return WheelRules::getIndex(percent, r);
}

void Spin::onSpin() {
    if (!dataHolder || !betLucky) return;
    dataHolder->gameData.numSpin = engine::satAdd(dataHolder->gameData.numSpin, 1);
    isSpinning = true;
    // The prizes are those of the stake paid now, whatever is selected later.
    spunBet_ = *betLucky;
    const int id = getIndex();
    spunCell_ = id;
    prizeDue_ = true;
    // What the spin cost and what it will pay, stored as one before the wheel turns: a game
    // ended while it turns pays the prize at its next start instead of losing the stake.
    pendingStored_ = false;
    if (auto* s = dataHolder->gameData.store(); s && size_t(id) < spunBet_.cells.size()) {
        const CellLucky& c = spunBet_.cells[size_t(id)];
        engine::PreferenceTransaction save(s);
        pendingStored_ = dataHolder->gameData.writePre() &&
                         PendingSpin{spunBet_.bet, id, c.giftType, c.numGift}.store(*s) && save.commit();
    }
    if (winMark) winMark->setActive(false);
    if (objSpin) {
        // Start from the wheel's angle within one turn, so every spin makes its ten turns.
        auto* t = objSpin->transform();
        float z = t->localRotation();
        z = z - 360.f * float(int(z / 360.f));
        t->setLocalRotation(z);
        tweens()
            .rotateLocal(objSpin, WheelRules::targetAngle(rotation_slot, id), WheelRules::kSpinSeconds)
            .setEase(engine::Ease::CircInOut);
    }
    delayFunction(WheelRules::kSpinSeconds, [this, id] { GetGiftSpin(id); });
}

void Spin::GetGiftSpin(int index) {
    if (index >= 0 && size_t(index) < imgGifts.size() && imgGifts[size_t(index)]) {
        auto* cell = imgGifts[size_t(index)]->gameObject()->transform()->parent();
        if (cell)
            if (auto* anim = cell->gameObject()->getComponent<engine::Animator>()) anim->play("cellSpinEff");
    }
    if (winMark) winMark->setActive(true);
    delayFunction(WheelRules::kPrizeDelay, [this] { PayPrize(true); });
}

void Spin::PayPrize(bool showPanel) {
    if (!prizeDue_) return;
    prizeDue_ = false;
    isSpinning = false;
    if (!dataHolder || spunCell_ < 0 || size_t(spunCell_) >= spunBet_.cells.size()) return;
    const CellLucky& c = spunBet_.cells[size_t(spunCell_)];
    auto& profile = dataHolder->gameData;
    const PendingSpin spin{spunBet_.bet, spunCell_, c.giftType, c.numGift};
    auto* s = profile.store();
    if (s && pendingStored_) {
        // The prize and the spin cleared are one save. If it cannot be stored the prize stays
        // owed in the store and is paid at the next start; it is not paid in memory as well.
        if (!spin.payOut(profile, *s)) {
            engine::Log::error("Error : the wheel's prize could not be stored; it is paid at the next start");
            RewardServices::refreshCounters();
            return;
        }
    } else {
        // Nothing of the spin was stored: the prize joins the stake in memory, kept by the
        // next save that succeeds.
        spin.balanceIn(profile) = engine::satAdd(spin.balanceIn(profile), c.numGift);
        profile.writePre();
    }
    pendingStored_ = false;
    if (showPanel)
        RewardServices::giftPanel(RewardServices::currencySprite(c.giftType),
                                  FormatCoin::NumberDisplay(c.numGift));
    RewardServices::refreshCounters();
    const bool coin = c.giftType == GemType::Coin;
    RewardServices::emitGift("spin", coin ? c.numGift : 0, coin ? 0 : c.numGift, profile.coin, profile.gem);
}

void Spin::onDisable() {
    // Leaving the screen while the wheel turns (the scene goes away): the spin was paid for, so
    // its prize is paid now rather than lost with the routine.
    PayPrize(false);
}

void Spin::onDestroy() { PayPrize(false); }

void Spin::onClose() {
    // While the wheel turns, the close button only clicks, so the player stays to see the prize.
    if (!isSpinning) {
        gameObject()->setActive(false);
        if (fade) fade->setActive(true);
    }
    RewardServices::click();
}

}  // namespace game
