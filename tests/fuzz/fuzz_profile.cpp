// Arbitrary text as a stored profile, calendar and achievement progress: the holder's start-up
// must log, keep a backup and repair, never crash or read out of range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ShippedContent.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/data/DataHolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& c = fuzzsupport::shipped();
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks which record gets the text; the others get nothing or the same text.
    uint8_t which = size ? data[0] % 4 : 0;
    engine::MemoryPreferenceStore store;
    engine::Localization loc;
    if (which == 0 || which == 3) store.setString(c.gameData.namePre, text);
    if (which == 1 || which == 3) store.setString(c.dailyGiftData.namePre, text);
    if (which == 2 || which == 3) store.setString(game::DataHolder::keyPrefs, text);
    game::DataHolder holder(c, &store, &loc);
    holder.StartUp();

    // What the game then does with the profile must stay in range.
    auto& g = holder.gameData;
    if (!holder.gameData.heroUnlock(g.idHeroEquiped)) __builtin_trap();
    if (g.idHeroEquiped < 0 || size_t(g.idHeroEquiped) >= c.heroData.heroInfos.size()) __builtin_trap();
    if (!g.weaponUnlock(g.weaponsEquiped, g.idWeaponeEquiped)) __builtin_trap();
    if (g.missionNum < 0 || size_t(g.missionNum) >= c.missionData.missions.size()) __builtin_trap();
    if (holder.dailyGiftData.giftDays.size() != 7) __builtin_trap();
    for (auto& d : holder.dailyGiftData.giftDays)
        if (!game::isValidEnum(d.typeOfDaily)) __builtin_trap();
    for (auto& a : holder.dataPrefs.listAchiPrefs) (void)holder.achievementData.achievements.size(), (void)a;
    auto& h = c.heroData.heroInfos[size_t(g.idHeroEquiped)];
    auto* u = g.heroUnlock(g.idHeroEquiped);
    (void)h.damageAt(u->levelDame);
    (void)h.hpAt(u->levelHp);
    holder.AddCoin(g.coin);
    holder.AddGem(g.numEarnGem);
    g.writePre();
    holder.dataPrefs.Save(game::DataHolder::keyPrefs);
    return 0;
}
