#pragma once
// The start every headless test of the game shares: the shipped content read from the assets
// folder, and the profile's keeper (`DataHolder`) on a "Boot" scene, as the game's own boot scene
// leaves it for the scenes that follow.
#include <gtest/gtest.h>

#include "game/data/GameContent.h"

namespace engine {
class Localization;
class PreferenceStore;
class Runtime;
}  // namespace engine

namespace game {
class DataHolder;
}

namespace testsupport {

// Reads the shipped tables into `out`; a failure names the first complaint
// (`ASSERT_TRUE(shippedContent(content))`).
::testing::AssertionResult shippedContent(game::GameContent& out);

// The shipped tables, read once for the whole test program (a failure to read them fails the
// test that asked first); tests copy from it.
const game::GameContent& shipped();

// Loads an empty "Boot" scene now and puts `content` in a `DataHolder` on it, over `store`.
game::DataHolder* bootDataHolder(engine::Runtime& rt, game::GameContent content,
                                 engine::PreferenceStore* store, engine::Localization* localization);

}  // namespace testsupport
