/*
 * Builds the achievement rows once from the table and the saved progress, and refreshes the
 * achievement badge when the popup closes.
 */
#include "game/rewards/AchievementPopup.h"

#include "engine/scene.h"
#include "game/data/DataHolder.h"
#include "game/rewards/AchieCell.h"
#include "game/rewards/RedNodeControl.h"

namespace game {

void AchievementPopup::awake() {
    dataHolder = DataHolder::ins;
    OnCreate();
}

void AchievementPopup::OnCreate() {
    if (!dataHolder || !achieCell || !achieParrent) return;
    auto& list = dataHolder->achievementData.achievements;
    for (size_t id = 0; id < list.size(); ++id) {
        AchieCell* row = achieCell(achieParrent->gameObject());
        // A row that could not be made is skipped, so positions in listsAchie can differ from
        // achievement ids; each row carries its own id.
        if (!row) continue;
        listsAchie.push_back(row);
        row->OnShow(int(id), list[id], dataHolder->dataPrefs.getCellAchi(int(id)));
    }
}

void AchievementPopup::onClose() {
    PopupBase::onClose();
    if (redNode) redNode->OnRefesh(RedNodeType::achievement);
}

}  // namespace game
