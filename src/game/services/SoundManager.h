#pragma once
#include "engine/core.h"
#include "engine/sched.h"
#include "game/core/E_Behaviour.h"
#include "game/core/Enums.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace game {

class DataHolder;
class GameData;

// The game's one audio service: background music, the shared click, coin drops, obstacle hits
// and the win and lose jingles, at the volumes of the profile. Created once at start-up on an
// object that survives scene changes; `ins` points to it. It also raises the frame-rate target
// one second after start-up.
class SoundManager : public E_Behaviour {
  public:
    engine::AudioSource* bg_audioSource = nullptr;
    DataHolder* dataHolder = nullptr;  // when null, DataHolder::ins
    float volumeSound = 1.f;           // the sound volume the battle's own sounds use
    engine::AudioSource* audioClick = nullptr;
    static engine::Current<SoundManager> ins;
    engine::AudioSource* audioSource_coinDrop = nullptr;
    engine::AudioSource* obstacles_audioSource = nullptr;
    const engine::AudioClip* wood_hit = nullptr;
    const engine::AudioClip* metal_hit = nullptr;
    engine::AudioSource* win = nullptr;
    engine::AudioSource* lose = nullptr;

    ~SoundManager() override;

    void play_audioClick();
    void play_audioCoinDrop();
    void playAudio_obstacles(TypeObstacles typeObstacles);
    void setVolumeBgMusic(float value);
    void setVolumeSound(float value);
    engine::Routine changeFramerate();

    static constexpr int kTargetFrameRate = 60;

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    GameData* profile() const;
    engine::Current<SoundManager>::Claim claim_;  // ins names this one from its awake() until it goes
};

}  // namespace game
