// The game's glue to the runner: the long-lived data holder, the battle scene and, until the
// home screens exist, a start straight into the battle (`--battle`, `--level` choose it).
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameHooks.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/GameManager.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/services/AdSettings.h"
#include "game/services/AdSimulation.h"
#include "game/services/AdsManager.h"
#include "game/services/PrimaryAdNetwork.h"
#include "game/services/SecondaryAdNetwork.h"
#include "game/services/SoundManager.h"

namespace {

engine::AudioSource* source(engine::GameObject* o, const char* clip, bool loop = false) {
    engine::GameObject* c = o->scene()->createObject(clip, o);
    auto* a = c->addComponent<engine::AudioSource>();
    a->setClip(engine::loadClip(clip));
    a->setLoop(loop);
    return a;
}

// The long-lived services, created once: sound and the ad facade over our simulated networks.
void installServices(engine::Scene& boot, const app::Options& o) {
    engine::GameObject* sound = boot.createObject("SoundManager");
    sound->setActive(false);
    auto* sm = sound->addComponent<game::SoundManager>();
    sm->bg_audioSource = source(sound, "music_loop", true);
    sm->bg_audioSource->setStreamed(true);
    sm->audioClick = source(sound, "click");
    sm->audioSource_coinDrop = source(sound, "coin_drop");
    sm->obstacles_audioSource = source(sound, "hit_metal");
    sm->wood_hit = engine::loadClip("hit_wood");
    sm->metal_hit = engine::loadClip("hit_metal");
    sm->win = source(sound, "win");
    sm->lose = source(sound, "lose");
    sound->setActive(true);

    game::AdSettings settings;
    if (!o.settings.empty()) {
        std::vector<std::string> errors;
        game::AdSettings::load(o.settings, settings, errors);
        for (auto& e : errors) engine::Log::error("{}", e);
    }
    engine::GameObject* ads = boot.createObject("AdsManager");
    ads->setActive(false);
    ads->addComponent<game::AdSimulation>(settings);
    auto* primary = ads->addComponent<game::PrimaryAdNetwork>();
    primary->interstitial_id = settings.interstitial_id;
    primary->videoReward_id = settings.videoReward_id;
    ads->addComponent<game::SecondaryAdNetwork>()->gameId = settings.gameId;
    ads->addComponent<game::AdsManager>();
    ads->dontDestroyOnLoad();
    ads->setActive(true);
}

int setupGame(const app::Options& o, engine::Runtime& rt) {
    if (!o.events.empty() && !game::BattleEvents::openFile(o.events)) {
        std::fprintf(stderr, "bowduel: cannot write the battle events to %s\n", o.events.c_str());
        return 2;
    }
    const std::string contentDir = o.assets.empty() ? game::defaultContentDir() : o.assets + "/content";
    rt.scenes.registerScene("Boot", [](engine::Scene&) {});
    engine::Scene* boot = rt.scenes.loadSceneNow("Boot");
    std::vector<std::string> errors;
    if (!game::DataHolder::install(*boot, contentDir, errors)) {
        for (auto& e : errors) std::fprintf(stderr, "bowduel: %s\n", e.c_str());
        return 1;
    }
    installServices(*boot, o);
    game::GameManager::mode = o.battle == "survival" ? game::GameMode::survial : game::GameMode::adventure;
    game::GameManager::levelOverride = o.level >= 1 ? o.level - 1 : -1;
    game::GamePlayScene::install(rt.scenes);
    rt.scenes.loadSceneNow(game::GamePlayScene::kName);
    return app::kContinue;
}

void teardownGame(engine::Runtime&) { game::BattleEvents::closeFile(); }

app::GameHooksRegistrar registrar{{&setupGame, &teardownGame}};

}  // namespace
