/*
 * Shows one calendar day's state as text, dot, background, tick and highlight, and remembers it
 * for shown().
 */
#include "game/rewards/CellDailyGift.h"

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/rewards/GiftCalendar.h"

namespace game {

void CellDailyGift::onShow(TypeOfDaily typeOfDaily) {
    shown_ = typeOfDaily;
    if (txtStatus)
        txtStatus->setText(GameTexts::get(scene()->services(), GiftCalendar::stateText(typeOfDaily)));
    // A missed day keeps its dot because it can still be collected by watching a video.
    if (redNode) redNode->setActive(typeOfDaily == TypeOfDaily::Miss || typeOfDaily == TypeOfDaily::Get);
    const int i = int(typeOfDaily);
    // A state outside 0 to 3, or one with no sprite name, leaves the background as it was.
    if (imgBg && i >= 0 && i < 4 && !sprStates[size_t(i)].empty()) imgBg->setSprite(sprStates[size_t(i)]);
    if (tick) tick->setActive(typeOfDaily == TypeOfDaily::Done);
    if (highlight) highlight->setActive(typeOfDaily == TypeOfDaily::Get);
}

}  // namespace game
