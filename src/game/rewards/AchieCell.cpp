/*
 * Draws one achievement row and pays the reward of its next tier. OnShow has AchievementRules::Row
 * work out the state, progress text and fill, and keeps the state in actionProcess, which
 * OnClickBtn reads to choose between a toast and GetGift. GetGift does not rely on that stored
 * state: it works the row out again from the current counter and record, then pays, advances the
 * record, saves and redraws. Both start from the id that OnShow sets.
 */
#include "game/rewards/AchieCell.h"

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/DataHolder.h"
#include "game/data/GameTexts.h"
#include "game/rewards/AchievementRules.h"
#include "game/rewards/RewardServices.h"
#include "game/ui/UiKit.h"

namespace game {

// Without a data holder the counter reads -1, which is below a goal of 0 or more, so an unclaimed
// tier waits and its progress shows as 0.
int AchieCell::GetCurrentValue(Target target) const {
    return DataHolder::ins ? DataHolder::ins->gameData.counterOf(target) : -1;
}

void AchieCell::OnShow(int achievementId, const Achievement& achievement,
                       const CellAchievementDataPrefs& data) {
    id = achievementId;
    // A row reads in the player's language when the table has the achievement's term.
    if (txtDescription)
        txtDescription->setText(achievement.nameArchie.empty()
                                    ? achievement.description
                                    : RewardServices::termOr(scene()->services(),
                                                             "ACHI_" + achievement.nameArchie,
                                                             achievement.description));
    if (imgAvatar) imgAvatar->setSprite(RewardServices::targetSprite(achievement.target));
    // data.index is the number of tiers already claimed, which is also the position of the next
    // tier to claim.
    const AchievementRow row =
        AchievementRules::Row(achievement, data.index, GetCurrentValue(achievement.target));
    if (txtProgress) txtProgress->setText(row.progress);
    if (imgSlider) imgSlider->setFillAmount(row.fill);
    actionProcess = row.state;
    if (row.state == ActionProcess::done) {
        if (txtBtn) txtBtn->setText(GameTexts::get(scene()->services(), GameTexts::AchieCompleted));
        if (imgAvatarBtn) imgAvatarBtn->setSprite(sprTick);
    } else {
        // row.tier can be read here because Row leaves it null only together with the done state.
        if (txtBtn) txtBtn->setText(std::to_string(row.tier->giftValue));
        if (imgAvatarBtn) imgAvatarBtn->setSprite(RewardServices::currencySprite(row.tier->giftAchis));
    }
    // The state's numeric value picks the button face, so the order of sprBtns has to follow the
    // values of ActionProcess.
    if (imgBtn) imgBtn->setSprite(sprBtns[size_t(int(row.state))]);
    // The label takes the ink of the face it now sits on.
    if (txtBtn) {
        const engine::Color ink = Palette::captionOn(sprBtns[size_t(int(row.state))]);
        txtBtn->setColor(ink);
        txtBtn->setShadow(ink.r > 0.5f);
    }
    const bool claimable = row.state == ActionProcess::get;
    if (imgHighlight) imgHighlight->setActive(claimable);
    if (redNode) redNode->setActive(claimable);
    const int tiers = int(achievement.achievementInfos.size());
    // With 3 tiers and 2 claimed, pips 0 and 1 are full stars, pip 2 is an empty one and the
    // others are hidden. Tiers beyond the length of tierPips get no pip.
    for (size_t i = 0; i < tierPips.size(); ++i) {
        if (!tierPips[i]) continue;
        tierPips[i]->gameObject()->setActive(int(i) < tiers);
        tierPips[i]->setSprite(int(i) < data.index ? "ui/icon_star" : "ui/icon_star_empty");
    }
}

void AchieCell::OnClickBtn() {
    switch (actionProcess) {
        case ActionProcess::done:
            RewardServices::toast(GameTexts::get(scene()->services(), GameTexts::AchieCompletedToast));
            break;
        case ActionProcess::wait:
            RewardServices::toast(GameTexts::get(scene()->services(), GameTexts::AchieNotYet));
            break;
        case ActionProcess::get:
            GetGift();
            break;
    }
}

void AchieCell::GetGift() {
    auto* d = DataHolder::ins.get();
    if (!d || id < 0 || size_t(id) >= d->achievementData.achievements.size()) return;
    const Achievement& a = d->achievementData.achievements[size_t(id)];
    // The index is copied out as a number, so no reference into the growing list of records is
    // held across the payment.
    const int index = d->dataPrefs.getCellAchi(id).index;
    const AchievementRow row = AchievementRules::Row(a, index, GetCurrentValue(a.target));
    // Only a tier that is reached pays, even if the row was shown before a change.
    if (row.state != ActionProcess::get || !row.tier) {
        OnShow(id, a, d->dataPrefs.getCellAchi(id));
        return;
    }
    // row.tier points into the achievement table; the copy keeps the reward's type and amount at
    // hand for the rest of the claim.
    const AchievementInfo tier = *row.tier;
    if (tier.giftAchis == GemType::Gem)
        d->AddGem(tier.giftValue);
    else
        d->AddCoin(tier.giftValue);
    RewardServices::giftPanel(RewardServices::currencySprite(tier.giftAchis), std::to_string(tier.giftValue));
    // This has to come before the save below, or the reward would be stored with its tier still
    // unclaimed.
    d->dataPrefs.getCellAchi(id).index = index + 1;
    // The reward and the tier marked claimed are one save.
    engine::PreferenceTransaction save(d->Store());
    d->dataPrefs.Save(DataHolder::keyPrefs);
    d->gameData.writePre();
    save.commit();
    // The row moves on to the next tier: with a counter of 60, a claimed goal of 50 followed by
    // one of 100 now reads 60/100 and waits.
    OnShow(id, a, d->dataPrefs.getCellAchi(id));
    RewardServices::refreshCounters();
    const bool gem = tier.giftAchis == GemType::Gem;
    // One of the two amounts is 0, depending on the currency; the balances are read after the
    // payment.
    RewardServices::emitGift("achievement", gem ? 0 : tier.giftValue, gem ? tier.giftValue : 0,
                             d->gameData.coin, d->gameData.gem);
    if (onClaimed) onClaimed();
}

}  // namespace game
