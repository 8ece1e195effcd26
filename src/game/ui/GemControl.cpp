/*
 * Writes the profile's coins and gems, formatted by FormatCoin, into the two counter texts.
 * start() claims `ins` and fills both; nothing here polls, so a later change shows after
 * UpdateTotal() or a setter call.
 */
#include "game/ui/GemControl.h"

#include "engine/ui.h"
#include "game/data/DataHolder.h"
#include "game/data/FormatCoin.h"

namespace game {

engine::Current<GemControl> GemControl::ins;

GemControl::~GemControl() = default;

void GemControl::start() {
    claim_.take(ins, this);
    UpdateTotal();
}

void GemControl::UpdateTotal() {
    if (!DataHolder::ins) return;
    SetTextGold(DataHolder::ins->gameData.coin);
    SetTextGem(DataHolder::ins->gameData.gem);
}

void GemControl::SetTextGold(int num) {
    if (txtGold) txtGold->setText(FormatCoin::NumberDisplay(num));
}

void GemControl::SetTextGem(int num) {
    if (txtGem) txtGem->setText(FormatCoin::NumberDisplay(num));
}

}  // namespace game
