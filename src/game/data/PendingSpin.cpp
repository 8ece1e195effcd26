/*
 * Keeps one drawn prize as JSON text under a single preference key, reads it back with checks, and
 * pays it into a profile. payOut raises the balance first, so that the profile it then writes
 * already holds the prize.
 */
#include "game/data/PendingSpin.h"

#include "engine/core.h"
#include "engine/platform.h"
#include "game/data/GameData.h"

namespace game {

bool PendingSpin::store(engine::PreferenceStore& s) const {
    return s.setString(kKey, engine::toJsonText(*this));
}

std::optional<PendingSpin> PendingSpin::read(const engine::PreferenceStore& s, std::string* error) {
    // An absent key leaves error untouched, unlike a record that is there but is refused.
    if (s.kindOf(kKey) == engine::PreferenceStore::Kind::Absent) return std::nullopt;
    PendingSpin p;
    std::string why;
    std::vector<engine::JsonIssue> issues;
    if (s.kindOf(kKey) != engine::PreferenceStore::Kind::Text)
        why = std::string("it is ") + engine::describe(s.kindOf(kKey)) + ", not text";
    else if (!engine::overwriteFromText(s.getString(kKey), p, why, issues))
        ;
    else if (!issues.empty())
        why = engine::describe(issues.front());
    else if (p.numGift < 0 || (p.giftType != GemType::Coin && p.giftType != GemType::Gem))
        why = "its prize is not one the wheel pays";
    if (!why.empty()) {
        if (error) *error = why;
        return std::nullopt;
    }
    return p;
}

bool PendingSpin::clear(engine::PreferenceStore& s) { return s.deleteKey(kKey); }

int& PendingSpin::balanceIn(GameData& profile) const {
    return giftType == GemType::Coin ? profile.coin : profile.gem;
}

bool PendingSpin::payOut(GameData& profile, engine::PreferenceStore& s) const {
    int& balance = balanceIn(profile);
    const int before = balance;
    balance = engine::satAdd(balance, numGift);
    engine::PreferenceTransaction save(&s);
    // The && chain stops at the first failure, so commit runs only after both the profile and the
    // key's removal were accepted.
    if (profile.writePre() && clear(s) && save.commit()) return true;
    balance = before;
    return false;
}

}  // namespace game
