/*
 * Turns the content folder into a test result, a cached table or a running data holder. The first
 * two share one loader, while the boot step takes content from its caller, who may edit it first.
 */
#include "support/GameBoot.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/data/DataHolder.h"

namespace testsupport {

::testing::AssertionResult shippedContent(game::GameContent& out) {
    std::vector<std::string> errors;
    if (game::loadContent(game::defaultContentDir(), out, errors)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the shipped content does not load: "
           << (errors.empty() ? std::string("no reason given") : errors.front());
}

const game::GameContent& shipped() {
    // A failed load is recorded once and not retried; later callers get the same object, however
    // much of it was filled.
    static const game::GameContent content = [] {
        game::GameContent c;
        EXPECT_TRUE(shippedContent(c));
        return c;
    }();
    return content;
}

game::DataHolder* bootDataHolder(engine::Runtime& rt, game::GameContent content,
                                 engine::PreferenceStore* store, engine::Localization* localization) {
    // The scene must be registered before it can be loaded by name; its builder adds nothing.
    rt.scenes.registerScene("Boot", [](engine::Scene&) {});
    engine::Scene* boot = rt.scenes.loadSceneNow("Boot");
    return boot->createObject("DataHolder")
        ->addComponent<game::DataHolder>(std::move(content), store, localization);
}

}  // namespace testsupport
