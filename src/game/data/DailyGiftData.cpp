#include "game/data/DailyGiftData.h"

#include <fmt/format.h>

namespace game {

void DailyGiftData::reset() {
    for (auto& d : giftDays) d.typeOfDaily = TypeOfDaily::Wait;
    writePre();
}

void DailyGiftData::repair(std::vector<std::string>& notes) {
    // The calendar popup indexes the seven weekdays directly.
    if (giftDays.size() != size_t(kDays)) {
        notes.push_back(fmt::format("giftDays held {} days instead of {}; resized", giftDays.size(), kDays));
        giftDays.resize(size_t(kDays));
    }
    for (size_t i = 0; i < giftDays.size(); ++i) {
        if (!isValidEnum(giftDays[i].typeOfDaily)) {
            notes.push_back(fmt::format("giftDays[{}].typeOfDaily was {}, set to Wait", i,
                                        int(giftDays[i].typeOfDaily)));
            giftDays[i].typeOfDaily = TypeOfDaily::Wait;
        }
    }
}

}  // namespace game
