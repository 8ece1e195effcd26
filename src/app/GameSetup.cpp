// The game's glue to the runner: the asset folders, the long-lived data holder and services, the
// scenes (launch, home, battle) and the first of them: the launch scene, or straight into a battle
// with `--battle` or `--level`.
#include "app/GameSetup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/GameHooks.h"
#include "app/GameServices.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/render.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "game/battle/GameManager.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/data/GameTexts.h"
#include "game/events/EventStream.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/RewardsUi.h"
#include "game/scenes/RigLayoutTemplate.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/GameSettings.h"
#include "game/ui/ResourceUtility.h"
#include "game/ui/UiFocus.h"
#include "game/ui/UiLayout.h"

namespace {

int setupGame(const app::Options& o, engine::Runtime& rt) {
    game::EventStream::ins->setClock(&rt.time);
    if (!o.events.empty() && !game::EventStream::ins->openFile(o.events)) {
        std::fprintf(stderr, "bowduel: cannot write the battle events to %s\n",
                     engine::quotedKey(o.events).c_str());
        return 2;
    }
    // The asset folder is chosen before anything looks up a sprite or a clip, in a window and
    // headless alike.
    if (!o.assets.empty()) {
        rt.sprites.setRoot(o.assets + "/sprites");
        rt.clips.setRoot(o.assets + "/sounds");
    }
    // The character rig: every combatant and the hero on Home are built from it, so a rig file
    // that cannot be used stops the game here, named with what is wrong.
    {
        const std::string assetDir = o.assets.empty() ? engine::assetRoot() : o.assets;
        std::string rigError;
        if (!game::RigLayout::install(assetDir + "/sprites/rig.json", rigError)) {
            std::fprintf(stderr, "bowduel: %s\n", rigError.c_str());
            return 1;
        }
    }
    // The settings file is read once; each problem is one line and keeps that setting's default.
    game::GameSettings settings;
    if (!o.settings.empty()) {
        std::vector<std::string> problems;
        game::GameSettings::load(o.settings, settings, problems);
        for (auto& p : problems) engine::Log::error("{}", p);
    }
    if (!settings.fonts.regular.empty()) rt.fonts.regular = settings.fonts.regular;
    if (!settings.fonts.bold.empty()) rt.fonts.bold = settings.fonts.bold;
    if (!settings.fonts.display.empty()) rt.fonts.display = settings.fonts.display;
    // The screens' layouts, read once. Like missing art, a broken file is named and the game
    // plays on (what it lacks sits at its parent's centre); --check-content refuses it.
    game::UiLayout::setFolder((o.assets.empty() ? engine::assetRoot() : o.assets) + "/layouts");
    {
        std::vector<std::string> layoutErrors;
        game::UiLayout::loadAll(layoutErrors);
        for (auto& e : layoutErrors) engine::Log::error("{}", e);
    }
    const std::string contentDir = o.assets.empty() ? game::defaultContentDir() : o.assets + "/content";
    rt.scenes.registerScene("Boot", [](engine::Scene&) {});
    engine::Scene* boot = rt.scenes.loadSceneNow("Boot");
    std::vector<std::string> errors;
    game::DataHolder* holder = game::DataHolder::Install(*boot, contentDir, errors);
    if (!holder) {
        for (auto& e : errors) std::fprintf(stderr, "bowduel: %s\n", e.c_str());
        return 1;
    }
    if (o.level > int(holder->missionData.missions.size())) {
        std::fprintf(stderr, "bowduel: --level %d: the game has %zu levels\n", o.level,
                     holder->missionData.missions.size());
        return 2;
    }
    // The services, then their screens (advert cover, diagnostic overlay) on the same scene.
    app::GameServices services = app::createServices(*rt.scenes.persistentScene(), {settings.ads});
    services.profiling =
        game::ServicesUi::buildServiceScreens(*rt.scenes.persistentScene(), services.adSimulation);
    game::ResourceUtility::Install(*rt.scenes.persistentScene());
    holder->battleChoice.mode = o.battle == "survival" ? game::GameMode::survial : game::GameMode::adventure;
    holder->battleChoice.levelOverride = o.level >= 1 ? o.level - 1 : -1;
    // Each scene says in the event stream when it takes over.
    auto announced = [&rt](const char* name, void (*build)(engine::Scene&)) {
        rt.scenes.registerScene(name, [name, build](engine::Scene& s) {
            const game::GameData* gd = game::DataHolder::ins ? &game::DataHolder::ins->gameData : nullptr;
            if (gd && name == std::string(game::GamePlayScene::kName))
                // The battle says what it is played with: the mode, the equipped hero and weapon.
                game::EventStream::ins->emit("scene",
                                             {{"name", name},
                                              {"mode", int(game::DataHolder::ins->battleChoice.mode)},
                                              {"hero", gd->idHeroEquiped},
                                              {"weaponKind", int(gd->weaponsEquiped)},
                                              {"weapon", gd->idWeaponeEquiped}});
            else
                game::EventStream::ins->emit("scene", {{"name", name}});
            build(s);
        });
    };
    announced(game::GamePlayScene::kName, &game::GamePlayScene::build);
    game::RewardsUi::installHome();
    announced(game::HomeScene::kName, &game::HomeScene::build);
    announced(game::LaunchScene::kName, &game::LaunchScene::build);
    // The game opens on the launch scene; --battle and --level go straight into a battle.
    const bool battle = !o.battle.empty() || o.level >= 1;
    rt.scenes.loadSceneNow(battle ? game::GamePlayScene::kName : game::LaunchScene::kName);
    return app::kContinue;
}

// An event stream that could not be written to its end (a full disk) fails the run, as the
// input record does.
int teardownGame(engine::Runtime& rt) {
    // What the screen on show does as it goes (a wheel stopped mid-spin pays its prize) is
    // written while the stream is still open: the game's end moves no coin unrecorded.
    if (engine::Scene* active = rt.scenes.activeScene()) active->clear();
    const bool closed = game::EventStream::ins->closeFile();
    game::EventStream::ins->setClock(nullptr);
    return closed ? 0 : 1;
}

// Escape pauses the battle, unless one of the battle's popups shows: then, as on the menus, it
// closes the top popup (on the menus with none open it asks before quitting).
bool escapePauses(engine::Runtime& rt) {
    const engine::Scene* s = rt.scenes.activeScene();
    return !s || (s->name() == game::GamePlayScene::kName && !game::UiModal::top(s));
}

app::GameHooksRegistrar registrar{{&setupGame, &teardownGame, &escapePauses, &app::pauseWords}};

}  // namespace

void app::pauseWords(engine::Runtime& rt, std::string& title, std::string& hint) {
    title = game::GameTexts::get(&rt.services, game::GameTexts::PauseTitle);
    hint = game::GameTexts::get(&rt.services, game::GameTexts::PauseResume);
}
