/*
 * Builds the long-lived sound and advert objects on the scene the caller passes in, and hands back
 * plain pointers to their components. Each of the two objects is switched off first, given its
 * components and field values, and switched on last. The sound side takes the profile from
 * DataHolder::ins, so the holder has to be installed before createServices runs.
 */
#include "app/GameServices.h"

#include "engine/audio.h"
#include "engine/core.h"
#include "engine/scene.h"
#include "game/data/DataHolder.h"
#include "game/services/AdSimulation.h"
#include "game/services/AdsManager.h"
#include "game/services/PrimaryAdNetwork.h"
#include "game/services/SecondaryAdNetwork.h"
#include "game/services/SoundManager.h"

namespace app {

using game::AdSettings;
using game::AdSimulation;
using game::AdsManager;
using game::DataHolder;
using game::PrimaryAdNetwork;
using game::SecondaryAdNetwork;
using game::SoundManager;

namespace {

// Gives each sound its own child object, in the parent's scene, so clip and loop flag are set per
// sound.
engine::AudioSource* source(engine::GameObject* parent, const char* name, const char* clip,
                            bool loop = false) {
    auto* o = parent->scene()->createObject(name, parent);
    auto* s = o->addComponent<engine::AudioSource>();
    s->setClip(engine::loadClip(*o->scene(), clip));
    s->setLoop(loop);
    return s;
}

SoundManager* createSound(engine::Scene& persistent) {
    auto* o = persistent.createObject("SoundManager");
    o->setActive(false);
    auto* bg = source(o, "Music", "music_loop", true);
    bg->setStreamed(true);
    auto* sm = o->addComponent<SoundManager>();
    sm->bg_audioSource = bg;
    sm->dataHolder = DataHolder::ins;
    sm->audioClick = source(o, "Click", "click");
    sm->audioSource_coinDrop = source(o, "CoinDrop", "coin_drop");
    // This source starts on the metal clip; the wood and metal clips are also handed over
    // separately below.
    sm->obstacles_audioSource = source(o, "Obstacles", "hit_metal");
    sm->wood_hit = engine::loadClip(persistent, "hit_wood");
    sm->metal_hit = engine::loadClip(persistent, "hit_metal");
    sm->win = source(o, "Win", "win");
    sm->lose = source(o, "Lose", "lose");
    // A missing holder is not fatal: the service is still switched on and returned, with a null
    // dataHolder.
    if (!DataHolder::ins) engine::Log::error("Sound: no data holder yet; the volumes stay at their defaults");
    o->setActive(true);
    return sm;
}

}  // namespace

GameServices createServices(engine::Scene& persistent, const ServiceOptions& options) {
    // `profiling` stays null here; setupGame fills it once the service screens are built.
    GameServices out;
    out.sound = createSound(persistent);

    const AdSettings& settings = options.ads;
    // The simulation comes first so that the wrappers find the networks installed on creation.
    auto* ads = persistent.createObject("AdsManager");
    ads->setActive(false);
    out.adSimulation = ads->addComponent<AdSimulation>(settings);
    auto* primary = ads->addComponent<PrimaryAdNetwork>();
    primary->interstitial_id = settings.interstitial_id;
    primary->videoReward_id = settings.videoReward_id;
    ads->addComponent<SecondaryAdNetwork>()->gameId = settings.gameId;
    out.ads = ads->addComponent<AdsManager>();
    ads->setActive(true);

    // Points into the component, not into `out`, so returning `out` by value leaves it valid; it
    // must not be used after that component is gone.
    AdsManager::screenPlayer = &out.adSimulation->player;
    return out;
}

}  // namespace app
