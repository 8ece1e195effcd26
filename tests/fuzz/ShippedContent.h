#pragma once
// The shipped tables, read once per fuzzing process, with the log quiet: the targets that read
// outside text over the real content start from it. A tree whose own content does not load is
// not worth fuzzing, so that stops the run at once.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/GameContent.h"

namespace fuzzsupport {

inline const game::GameContent& shipped() {
    static const game::GameContent c = [] {
        engine::Log::setQuiet(true);
        game::GameContent g;
        std::vector<std::string> errors;
        if (!game::loadContent(game::defaultContentDir(), g, errors)) __builtin_trap();
        return g;
    }();
    return c;
}

}  // namespace fuzzsupport
