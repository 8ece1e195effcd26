#include "game/home/Purchase.h"

#include <string>
#include <vector>

#include "engine/platform.h"
#include "game/data/DataHolder.h"
#include "game/home/ShopUi.h"

namespace game {

Purchase::Result Purchase::make(DataHolder& holder, std::initializer_list<EventField> what) const {
    GameData& gd = holder.gameData;
    const bool inGems = currency == GemType::Gem;
    if ((inGems ? gd.gem : gd.coin) < price) {
        if (notEnough) shop::dialog(GameTexts::get(holder.Localization(), *notEnough));
        return Result::notEnough;
    }
    // What to go back to when the store fails: a purchase that is not kept is not made, so a
    // later save cannot store it either and the player may try again.
    const std::string before = gd.toText();
    bool stored = false;
    {
        engine::PreferenceTransaction save(gd.store());
        if (inGems)
            holder.AddGem(-price);
        else
            holder.AddCoin(-price);
        if (apply) apply();
        stored = gd.writePre() && save.commit();
    }
    if (!stored) gd.restore(before);
    if (EventStream::ins->active()) {
        std::vector<EventField> fields(what);
        fields.push_back({"coin", gd.coin});
        fields.push_back({"gem", gd.gem});
        fields.push_back({"ok", stored});
        EventStream::ins->emit(event, std::span<const EventField>(fields));
    }
    shop::refreshCounters();
    if (!stored) shop::dialog(GameTexts::get(holder.Localization(), GameTexts::ShopNotStored));
    return stored ? Result::done : Result::notStored;
}

}  // namespace game
