// The window's pause screen speaks the player's language: the game hands the runner its words.
#include <gtest/gtest.h>

#include <string>

#include "app/GameHooks.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/runtime/Runtime.h"

TEST(PauseWords, TheGameGivesThePauseScreenItsWordsInThePlayersLanguage) {
    const app::GameHooks& hooks = app::gameHooks();
    // The hook is compared by address and must match, or the test stops here, because the loop
    // below calls through the same pointer.
    ASSERT_EQ(hooks.pauseWords, &app::pauseWords) << "the runner would write its English words";
    engine::Localization loc;
    // Two languages are the least that will do, since the loop switches to both.
    ASSERT_GE(loc.loadFolder(std::string(BOWDUEL_ASSET_DIR) + "/i18n"), 2);
    engine::Log::setQuiet(true);
    engine::Runtime rt{7};
    engine::Log::setQuiet(false);
    // loc is declared before rt and so destroyed after it, which keeps this borrowed pointer valid
    // for the runtime's whole life.
    rt.services.localization = &loc;
    struct Case {
        const char* language;
        const char* title;
        const char* hint;
    };
    for (const Case& c : {Case{"ENGLISH", "Paused", "Press Esc or click to resume"},
                          Case{"VIETNAMESE", "Tạm dừng", "Nhấn Esc hoặc bấm để chơi tiếp"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(loc.setLanguage(c.language));
        // Both strings start empty on each pass, so a hook that writes nothing fails.
        std::string title, hint;
        hooks.pauseWords(rt, title, hint);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(hint, c.hint);
    }
}
