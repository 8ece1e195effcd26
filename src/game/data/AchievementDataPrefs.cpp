/*
 * Writes the achievement progress as one JSON text under a single key and finds or creates the
 * entry of an achievement. A save is refused without a store or while saves are blocked.
 */
#include "game/data/AchievementDataPrefs.h"

#include "engine/core.h"
#include "engine/platform.h"
#include "game/data/E_DataAsset.h"

namespace game {

bool AchievementDataPrefs::Save(const std::string& keyPrefs) {
    auto* s = Store();
    if (!s) {
        engine::Log::error("Error : no preference store; the achievement progress is not stored");
        return false;
    }
    if (SavesBlocked()) {
        engine::Log::error(
            "Error : the achievement progress is not stored, so that its unreadable text is kept");
        if (s->inTransaction()) {
            s->begin();
            s->rollback();
        }
        return false;
    }
    const bool ok = s->setString(keyPrefs, engine::toJsonText(*this));
    // The callback captures this and the store, so both must still exist when the store reports
    // the outcome.
    s->whenStored(ok, [this, s, keyPrefs](bool stored) {
        reportSave(stored, saveFailing_, "achievement progress", keyPrefs, *s);
    });
    return ok;
}

CellAchievementDataPrefs& AchievementDataPrefs::getCellAchi(int id) {
    for (auto& c : listAchiPrefs)
        if (c.id == id) return c;
    listAchiPrefs.push_back({id, 0});
    return listAchiPrefs.back();
}

}  // namespace game
