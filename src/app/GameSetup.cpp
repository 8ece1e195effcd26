// The game's glue to the runner: the asset folders, the long-lived data holder and services, the
// battle scene and, until the home screens exist, a start straight into the battle (`--battle`,
// `--level` choose it).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHooks.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Fonts.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/GameManager.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/UiLayout.h"
#include "game/services/GameServices.h"

namespace {

// The "fonts" section of the settings file:
//   {"fonts": {"directory": "/usr/share/fonts/truetype/dejavu"}}            DejaVuSans(-Bold).ttf there
//   {"fonts": {"regular": "/path/Sans.ttf", "bold": "/path/Sans-Bold.ttf"}}  two files
//   {"fonts": {"display": "/path/Rounded-Bold.ttf"}}  titles, numbers and buttons
// A file that does not exist is reported, naming the settings file and the key, and the
// default font stays.
void applyFontSettings(const std::string& path) {
    std::ifstream in(path);
    if (!in) return;  // the ad settings already said the file cannot be read
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return;  // reported with the ad settings
    auto fonts = doc.find("fonts");
    if (fonts == doc.end()) return;
    auto fail = [&](const std::string& key, const std::string& what) {
        engine::Log::error("{}: fonts{}: {}; the default font is kept", path, key.empty() ? "" : "." + key, what);
    };
    if (!fonts->is_object()) return fail("", "expected an object");
    std::string regular = engine::Fonts::regularPath(), bold = engine::Fonts::boldPath();
    std::string display = engine::Fonts::displayPath();
    auto file = [&](const char* key, std::string& out) {
        auto it = fonts->find(key);
        if (it == fonts->end()) return true;
        if (!it->is_string() || it->get<std::string>().empty()) {
            fail(key, "expected a path");
            return false;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(it->get<std::string>(), ec)) {
            fail(key, it->get<std::string>() + " is not a file");
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    for (auto& [k, _] : fonts->items())
        if (k != "directory" && k != "regular" && k != "bold" && k != "display") fail(k, "unknown key");
    if (auto it = fonts->find("directory"); it != fonts->end()) {
        if (!it->is_string() || it->get<std::string>().empty()) return fail("directory", "expected a folder");
        const std::string dir = it->get<std::string>();
        std::error_code ec;
        const std::string r = dir + "/DejaVuSans.ttf", b = dir + "/DejaVuSans-Bold.ttf";
        if (!std::filesystem::is_regular_file(r, ec) || !std::filesystem::is_regular_file(b, ec))
            return fail("directory", dir + " does not hold DejaVuSans.ttf and DejaVuSans-Bold.ttf");
        regular = r;
        bold = b;
    }
    // Either file alone may be given; a bad one keeps what was there.
    file("regular", regular);
    file("bold", bold);
    file("display", display);
    engine::Fonts::setPaths(regular, bold);
    engine::Fonts::setDisplayPath(display);
}

int setupGame(const app::Options& o, engine::Runtime& rt) {
    if (!o.events.empty() && !game::BattleEvents::openFile(o.events)) {
        std::fprintf(stderr, "bowduel: cannot write the battle events to %s\n", o.events.c_str());
        return 2;
    }
    // The asset folder is chosen before anything looks up a sprite or a clip, in a window and
    // headless alike.
    if (!o.assets.empty()) {
        engine::SpriteRegistry::global().setRoot(o.assets + "/sprites");
        engine::AudioClips::global().setRoot(o.assets + "/sounds");
    }
    if (!o.settings.empty()) applyFontSettings(o.settings);
    // The screens' layouts, read once. Like missing art, a broken file is named and the game
    // plays on (what it lacks sits at its parent's centre); --check-content refuses it.
    game::UiLayout::setFolder((o.assets.empty() ? std::string(BOWDUEL_ASSET_DIR) : o.assets) + "/layouts");
    {
        std::vector<std::string> layoutErrors;
        game::UiLayout::loadAll(layoutErrors);
        for (auto& e : layoutErrors) engine::Log::error("{}", e);
    }
    const std::string contentDir = o.assets.empty() ? game::defaultContentDir() : o.assets + "/content";
    rt.scenes.registerScene("Boot", [](engine::Scene&) {});
    engine::Scene* boot = rt.scenes.loadSceneNow("Boot");
    std::vector<std::string> errors;
    if (!game::DataHolder::install(*boot, contentDir, errors)) {
        for (auto& e : errors) std::fprintf(stderr, "bowduel: %s\n", e.c_str());
        return 1;
    }
    game::createServices(*rt.scenes.persistentScene(), {o.settings, !o.headless});
    game::GameManager::mode = o.battle == "survival" ? game::GameMode::survial : game::GameMode::adventure;
    game::GameManager::levelOverride = o.level >= 1 ? o.level - 1 : -1;
    game::GamePlayScene::install(rt.scenes);
    rt.scenes.loadSceneNow(game::GamePlayScene::kName);
    return app::kContinue;
}

void teardownGame(engine::Runtime&) { game::BattleEvents::closeFile(); }

app::GameHooksRegistrar registrar{{&setupGame, &teardownGame}};

}  // namespace
