/*
 * Looks a text up in the language table and falls back to its built-in English; the other
 * overloads all end in the one taking a table.
 */
#include "game/data/GameTexts.h"

#include "engine/core.h"
#include "engine/platform.h"

namespace game {

std::string GameTexts::get(const engine::Localization* table, const GameText& text) {
    if (table && table->hasTerm(text.key)) return table->get(text.key);
    return text.english;
}

std::string GameTexts::get(const engine::Services* services, const GameText& text) {
    return get(services ? services->localization : nullptr, text);
}

std::string GameTexts::get(const engine::Services* services, const GameText& text, const std::string& n) {
    std::string s = get(services, text);
    // Only the first "{n}" is replaced, 3 being its length; a text without one comes back
    // unchanged.
    if (auto at = s.find("{n}"); at != std::string::npos) s.replace(at, 3, n);
    return s;
}

std::string GameTexts::get(const engine::Services* services, const GameText& text, long long n) {
    return get(services, text, std::to_string(n));
}

}  // namespace game
