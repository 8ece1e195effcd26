// The game's own texts: each shipped language has every one, English keeps the words exactly as
// the game writes them, a language that lacks a text (or a run with no table) shows the English
// rather than a key, and a text that carries a number keeps it. And every shipped text can be
// drawn: each of its characters is in every face a label may use.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Services.h"
#include "engine/platform/Localization.h"
#include "engine/render/Fonts.h"
#include "game/data/GameTexts.h"
#include "game/data/TermKeys.h"

using game::GameText;
namespace GameTexts = game::GameTexts;

namespace {

engine::Localization shipped() {
    engine::Localization l;
    l.loadFolder(std::string(BOWDUEL_ASSET_DIR) + "/i18n");
    return l;
}

}  // namespace

TEST(GameTexts, EveryShippedLanguageHasEachTextAndEnglishKeepsItsWords) {
    engine::Localization l = shipped();
    ASSERT_GE(l.languages().size(), 2u);
    for (const std::string& language : l.languages()) {
        ASSERT_TRUE(l.setLanguage(language));
        for (const GameText& t : GameTexts::kAll) {
            ASSERT_TRUE(l.hasTerm(t.key)) << language << " lacks \"" << t.key << "\"";
            const std::string text = l.get(t.key);
            if (language == engine::Localization::kDefaultLanguage) {
                EXPECT_EQ(text, t.english) << t.key;
                continue;
            }
            // Each of these is a sentence or a word of the game, never a name or a number.
            EXPECT_NE(text, t.english) << language << " keeps \"" << t.key << "\" in English";
            const bool counted = std::string(t.english).find("{n}") != std::string::npos;
            EXPECT_EQ(text.find("{n}") != std::string::npos, counted)
                << language << " \"" << t.key << "\": the number's place must be kept, once";
            EXPECT_EQ(text.find('\n') != std::string::npos,
                      std::string(t.english).find('\n') != std::string::npos)
                << language << " \"" << t.key << "\" breaks its lines unlike the English";
        }
    }
}

// Two texts under one key would show one of them twice; a key shared with a term the screens
// look up would give that term's words to both.
TEST(GameTexts, TheKeysAreUniqueAndOfTheirOwn) {
    for (size_t i = 0; i < GameTexts::kAll.size(); ++i) {
        for (size_t j = i + 1; j < GameTexts::kAll.size(); ++j)
            EXPECT_STRNE(GameTexts::kAll[i].key, GameTexts::kAll[j].key);
        for (std::string_view term : game::kAllTerms) EXPECT_NE(term, GameTexts::kAll[i].key);
    }
}

TEST(GameTexts, TheLookUpFallsBackToTheEnglishAndPlacesTheNumber) {
    engine::Localization l;
    l.setTerm("ENGLISH", "BATTLE_SCORE_FM", "Score : {n}");
    l.setTerm("VIETNAMESE", "BATTLE_SCORE_FM", "Điểm: {n}");
    l.setTerm("VIETNAMESE", "BATTLE_LEVEL_FM", "Màn {n} nhé");
    engine::Services services;
    services.localization = &l;
    struct Case {
        const char* name;
        const engine::Services* services;
        const char* language;
        const GameText& text;
        long long n;
        std::string expected;
    } cases[] = {
        {"no services", nullptr, "VIETNAMESE", GameTexts::BattleScoreFm, 7, "Score : 7"},
        {"the language's own", &services, "VIETNAMESE", GameTexts::BattleScoreFm, 1234, "Điểm: 1234"},
        {"its own order", &services, "VIETNAMESE", GameTexts::BattleLevelFm, 5, "Màn 5 nhé"},
        {"a text the language lacks", &services, "VIETNAMESE", GameTexts::BattleCoinFm, 0, "Coin : 0"},
        {"English", &services, "ENGLISH", GameTexts::BattleScoreFm, -3, "Score : -3"},
        {"English lacking it too", &services, "ENGLISH", GameTexts::BattleLevelFm, 50, "Level : 50"},
        {"an unknown language", &services, "KLINGON", GameTexts::BattleScoreFm, 2, "Score : 2"},
    };
    for (const Case& c : cases) {
        l.setLanguage(c.language);
        EXPECT_EQ(GameTexts::get(c.services, c.text, c.n), c.expected) << c.name;
    }
    l.setLanguage("VIETNAMESE");
    EXPECT_EQ(GameTexts::get(&services, GameTexts::BattleReplay), "Replay");
    services.localization = nullptr;
    EXPECT_EQ(GameTexts::get(&services, GameTexts::DailyGet), "Get");
}

// A glyph a face lacks draws as a box: every character of every shipped text, in each of the
// three faces a label may be set in (the marks of Vietnamese stacked over their letters too).
TEST(GameTexts, EveryFaceDrawsEveryCharacterOfTheShippedTexts) {
    const bool ours = !TTF_WasInit();
    ASSERT_TRUE(!ours || TTF_Init() == 0) << TTF_GetError();
    struct Quit {
        bool ours;
        ~Quit() {
            if (ours) TTF_Quit();
        }
    } quit{ours};
    const engine::Fonts fonts;
    std::map<uint32_t, std::string> used;  // a character, and one text it is in
    for (const auto& f : std::filesystem::directory_iterator(std::string(BOWDUEL_ASSET_DIR) + "/i18n")) {
        std::ifstream in(f.path());
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const auto& [term, text] : table.items()) {
            const std::string s = text.get<std::string>();
            for (size_t i = 0; i < s.size();) {
                const unsigned char c = static_cast<unsigned char>(s[i]);
                const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
                for (int k = 1; k < n && i + size_t(k) < s.size(); ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
                i += size_t(n);
                if (cp >= 0x20) used.emplace(cp, f.path().stem().string() + " " + term);
            }
        }
    }
    ASSERT_GT(used.size(), 100u);
    for (const std::string& path : {fonts.regular, fonts.bold, fonts.display}) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
        ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
        for (const auto& [cp, where] : used)
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                << path << " lacks U+" << std::hex << cp << " (" << where << ")";
        TTF_CloseFont(font);
    }
}
