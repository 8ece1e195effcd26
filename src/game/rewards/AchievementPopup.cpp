/*
 * Builds the list of achievement rows and keeps it current. OnCreate makes the rows through the
 * achieCell callback, and refreshRows fills them again on opening and after a claim, matching rows
 * to achievements by each row's own id.
 */
#include "game/rewards/AchievementPopup.h"

#include "engine/scene.h"
#include "game/data/DataHolder.h"
#include "game/rewards/AchieCell.h"
#include "game/rewards/RedNodeControl.h"

namespace game {

void AchievementPopup::awake() {
    // OnCreate returns without making rows while this is null, so it is set first.
    dataHolder = DataHolder::ins;
    OnCreate();
}

void AchievementPopup::OnCreate() {
    if (!dataHolder || !achieCell || !achieParrent) return;
    auto& list = dataHolder->achievementData.achievements;
    for (size_t id = 0; id < list.size(); ++id) {
        AchieCell* row = achieCell(achieParrent->gameObject());
        // An achievement whose row could not be made is skipped, so a position in listsAchie need
        // not equal the achievement id.
        if (!row) continue;
        listsAchie.push_back(row);
        // The callback holds a bare pointer to the popup, so the popup has to live as long as its
        // rows can be clicked.
        row->onClaimed = [this] { refreshRows(); };
        row->OnShow(int(id), list[id], dataHolder->dataPrefs.getCellAchi(int(id)));
    }
}

void AchievementPopup::onEnable() {
    PopupBase::onEnable();
    refreshRows();
}

void AchievementPopup::refreshRows() {
    if (!dataHolder) return;
    auto& list = dataHolder->achievementData.achievements;
    for (AchieCell* row : listsAchie)
        if (row && row->id >= 0 && size_t(row->id) < list.size())
            row->OnShow(row->id, list[size_t(row->id)], dataHolder->dataPrefs.getCellAchi(row->id));
}

void AchievementPopup::onClose() {
    PopupBase::onClose();
    // Claims made while the popup was open may have used up the last claimable tier, so the badge
    // is worked out again.
    if (redNode) redNode->OnRefesh(RedNodeType::achievement);
}

}  // namespace game
