/*
 * Plays the music and sound effects at the volumes kept in the profile. awake() claims `ins`,
 * hooks up the shared button click and copies the profile's sound volume into volumeSound; start()
 * then sets the music volume and starts the music. Clicks and coin drops read the profile at each
 * play, while obstacle hits use the volumeSound copy, so setVolumeSound() writes both to keep them
 * equal.
 */
#include "game/services/SoundManager.h"

#include "engine/audio.h"
#include "engine/scene.h"
#include "game/data/DataHolder.h"
#include "game/ui/UiKit.h"

namespace game {

engine::Current<SoundManager> SoundManager::ins;

SoundManager::~SoundManager() = default;

GameData* SoundManager::profile() const {
    // An assigned holder wins over the global one. With neither, the result is null and callers
    // keep the volumes they already have.
    DataHolder* holder = dataHolder ? dataHolder : DataHolder::ins;
    return holder ? &holder->gameData : nullptr;
}

void SoundManager::awake() {
    gameObject()->dontDestroyOnLoad();
    claim_.take(ins, this);
    // Every kit button's click plays through whichever sound service is current.
    UiKit::setClickSound([] {
        // Looks `ins` up at click time and captures nothing, so the callback holds no pointer to
        // this object.
        if (ins) ins->play_audioClick();
    });
    if (GameData* p = profile()) volumeSound = p->soundVolume;
    startCoroutine(changeFramerate());
}

void SoundManager::start() {
    if (!bg_audioSource) return;
    if (GameData* p = profile()) bg_audioSource->setVolume(p->musicVolume);
    bg_audioSource->play();
}

void SoundManager::onDestroy() { claim_.release(); }

engine::Routine SoundManager::changeFramerate() {
    co_await engine::WaitForSeconds{1.f};
    if (engine::RunControl* run = scene()->run()) run->setTargetFrameRate(kTargetFrameRate);
}

void SoundManager::play_audioClick() {
    if (!audioClick) return;
    if (GameData* p = profile()) audioClick->setVolume(p->soundVolume);
    audioClick->play();
}

void SoundManager::play_audioCoinDrop() {
    if (!audioSource_coinDrop) return;
    if (GameData* p = profile()) audioSource_coinDrop->setVolume(p->soundVolume);
    audioSource_coinDrop->play();
}

void SoundManager::playAudio_obstacles(TypeObstacles typeObstacles) {
    // A muted hit returns before the clip is chosen, so it leaves the last selected clip in place.
    if (volumeSound <= 0.f || !obstacles_audioSource) return;
    obstacles_audioSource->setVolume(volumeSound);
    switch (typeObstacles) {
        case TypeObstacles::wood:
            obstacles_audioSource->setClip(wood_hit);
            break;
        case TypeObstacles::metal:
            obstacles_audioSource->setClip(metal_hit);
            break;
        default:
            break;  // keeps the clip last selected
    }
    obstacles_audioSource->play();
}

void SoundManager::setVolumeBgMusic(float value) {
    if (bg_audioSource) bg_audioSource->setVolume(value);
    if (GameData* p = profile()) p->musicVolume = value;
}

void SoundManager::setVolumeSound(float value) {
    volumeSound = value;
    if (GameData* p = profile()) p->soundVolume = value;
}

}  // namespace game
