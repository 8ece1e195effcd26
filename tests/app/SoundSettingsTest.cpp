/*
 * Exercises the sound, music and vibration settings inside the test's own process, with a null
 * audio device, a fake vibrator and an in-memory store. SetUp builds the game's services and a
 * home scene with the settings popup, then runs one step. From there the tests move sliders, queue
 * pointer events or call the services directly. They follow each change to the audio sources and
 * the device, to the profile in memory and, separately, to the stored profile, because a volume
 * change reaches the first two without being saved.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "app/GameServices.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Vibrator.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/data/DataHolder.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/Setting.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibration.h"
#include "support/GameBoot.h"

using namespace game;

namespace {

using testsupport::shipped;

// Counts what reaches the store.
struct CountingStore : engine::MemoryPreferenceStore {
    int writes = 0;
    bool setString(const std::string& k, const std::string& v) override {
        // Counted before the base class stores the value, so a write that repeats the old value
        // counts too.
        ++writes;
        return MemoryPreferenceStore::setString(k, v);
    }
};

// Fills in a clip by hand, with no sound file read: the path is only a label.
engine::AudioClip clip(const char* name, float seconds) {
    engine::AudioClip c;
    c.name = name;
    c.path = std::string("/virtual/") + name + ".wav";
    c.length = seconds;
    return c;
}

// Start-up as the game does it: the data holder, then the long-lived services, then a home
// scene with the settings popup.
struct SoundFixture : ::testing::Test {
    // The store, words, device, vibrator and clips are declared ahead of rt because it and its
    // scenes keep plain pointers to them. Members are destroyed in reverse order, so these outlive
    // the runtime; moving one below rt would leave it pointing at a dead object.
    CountingStore store;
    engine::Localization loc;
    engine::NullAudioDevice device;
    engine::FakeVibrator vibrator;
    engine::AudioClip music = clip("music_loop", 30.f), click = clip("click", 0.2f),
                      wood = clip("hit_wood", 0.3f), metal = clip("hit_metal", 0.3f),
                      coin = clip("coin_drop", 0.2f);
    engine::Runtime rt{11};
    DataHolder* holder = nullptr;
    app::GameServices services;
    SoundManager* sm = nullptr;
    Setting* setting = nullptr;

    void SetUp() override {
        engine::Log::setQuiet(true);
        rt.services.prefs = &store;
        rt.services.localization = &loc;
        rt.services.audio = &device;
        rt.services.vibrator = &vibrator;
        auto* persistent = rt.scenes.persistentScene();
        holder = persistent->createObject("DataHolder")->addComponent<DataHolder>(shipped(), &store, &loc);
        services = app::createServices(*persistent);
        // Has to follow createServices, which supplies the adSimulation passed in here.
        services.profiling = ServicesUi::buildServiceScreens(*persistent, services.adSimulation);
        sm = services.sound;
        // The clips go in before the first step below, so the music has something to play when the
        // services start.
        sm->bg_audioSource->setClip(&music);
        sm->audioClick->setClip(&click);
        sm->audioSource_coinDrop->setClip(&coin);
        sm->wood_hit = &wood;
        sm->metal_hit = &metal;
        rt.scenes.registerScene("Home", [this](engine::Scene& s) {
            auto* canvas = ServicesUi::createCanvas(s, "Canvas", "UI");
            setting = ServicesUi::buildSettingPopup(canvas, ServicesUi::buildFade(canvas));
        });
        rt.scenes.loadSceneNow("Home");
        rt.step();
    }
    GameData& profile() { return holder->gameData; }
    // Reads what was last saved, while profile() is the live copy in memory; comparing the two
    // shows whether a change was saved. It throws if nothing has been stored yet.
    nlohmann::json storedProfile() { return nlohmann::json::parse(store.getString(profile().namePre)); }
    // The step after activation lets the popup start up and take its values from the profile
    // before a test reads or drags anything.
    void open() {
        setting->gameObject()->setActive(true);
        rt.step();
    }
};

}  // namespace

TEST_F(SoundFixture, MusicStartsAtTheProfileVolumeAndTheFrameRateRisesAfterOneSecond) {
    EXPECT_EQ(SoundManager::ins, sm);
    EXPECT_TRUE(sm->bg_audioSource->isPlaying());
    EXPECT_FLOAT_EQ(sm->bg_audioSource->volume(), profile().musicVolume);
    EXPECT_FLOAT_EQ(sm->volumeSound, profile().soundVolume);
    // Exactly one start: setting the volume must not play the track again.
    EXPECT_EQ(device.musicPlays, 1);

    // Time adds up across the calls: 0.9 s is still short of the mark, and the next 0.1 s reaches
    // it.
    rt.seconds(0.9);
    EXPECT_NE(rt.time.targetFrameRate, 60);
    rt.seconds(0.1);
    EXPECT_EQ(rt.time.targetFrameRate, 60);
}

TEST_F(SoundFixture, SoundSliderAtZeroSilencesObstaclesButClicksStillPlayAtVolumeZero) {
    open();
    setting->soundSlider->setValue(0.f);  // as a drag does
    EXPECT_FLOAT_EQ(sm->volumeSound, 0.f);
    EXPECT_FLOAT_EQ(profile().soundVolume, 0.f);
    EXPECT_FLOAT_EQ(sm->bg_audioSource->volume(), profile().musicVolume);  // never the music

    int plays = device.plays;
    sm->playAudio_obstacles(TypeObstacles::wood);
    EXPECT_FALSE(sm->obstacles_audioSource->isPlaying());
    // The unchanged count shows that the device was never asked to play, which is more than
    // playing at volume 0. The click below does start, silently.
    EXPECT_EQ(device.plays, plays);

    sm->play_audioClick();
    EXPECT_TRUE(sm->audioClick->isPlaying());
    EXPECT_FLOAT_EQ(sm->audioClick->volume(), 0.f);
}

TEST_F(SoundFixture, ObstacleHitsPickTheirClipAndKeepTheLastForOtherKinds) {
    sm->setVolumeSound(0.5f);
    sm->playAudio_obstacles(TypeObstacles::wood);
    EXPECT_EQ(sm->obstacles_audioSource->clip(), &wood);
    EXPECT_FLOAT_EQ(sm->obstacles_audioSource->volume(), 0.5f);
    sm->playAudio_obstacles(TypeObstacles::metal);
    EXPECT_EQ(sm->obstacles_audioSource->clip(), &metal);
    // 7 is neither wood nor metal, so no new clip is chosen and the metal one from the call before
    // plays.
    sm->playAudio_obstacles(TypeObstacles(7));
    EXPECT_EQ(sm->obstacles_audioSource->clip(), &metal);
    EXPECT_TRUE(sm->obstacles_audioSource->isPlaying());
}

TEST_F(SoundFixture, MusicSliderChangesTheMusicAtOnceAndCloseKeepsVolumesUnsaved) {
    open();
    EXPECT_FLOAT_EQ(setting->musicSlider->value(), profile().musicVolume);
    // Both baselines are taken after open(), so a write made by opening the popup would not be
    // blamed on the sliders.
    auto before = storedProfile();
    int writes = store.writes;
    // The player presses a quarter of the way along the music slider and drags to the start.
    rt.input.queuePointer({engine::PointerEvent::Type::Down, {610 + 75, 275}, 0});
    // Queued events are delivered by the step. The press at x = 685 is 75 past the track's start
    // at 610, a quarter of its 300 width, hence 0.25.
    rt.step();
    EXPECT_NEAR(sm->bg_audioSource->volume(), 0.25f, 1e-3f);
    // x = 400 lies 210 to the left of the track, so the value is held at 0 and does not go
    // negative.
    rt.input.queuePointer({engine::PointerEvent::Type::Move, {400, 275}, 0});
    rt.step();
    EXPECT_FLOAT_EQ(sm->bg_audioSource->volume(), 0.f);
    EXPECT_FLOAT_EQ(device.lastVolume, 0.f);
    rt.input.queuePointer({engine::PointerEvent::Type::Up, {400, 275}, 0});
    rt.step();
    // The drag ended at 0, so a new value is set here to give the close and reopen checks
    // something distinct to find.
    setting->musicSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(sm->bg_audioSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(device.lastVolume, 0.25f);
    setting->soundSlider->setValue(0.4f);

    // Taken right before closing, so only the sound of the close itself is counted.
    int clickPlays = device.plays;
    setting->onClose();
    EXPECT_FALSE(setting->gameObject()->activeSelf());
    EXPECT_EQ(device.plays, clickPlays + 1);  // the close click
    EXPECT_FLOAT_EQ(profile().musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(profile().soundVolume, 0.4f);
    EXPECT_EQ(store.writes, writes);  // volumes wait for the next save of the profile
    EXPECT_EQ(storedProfile(), before);

    open();  // shows what the profile holds
    EXPECT_FLOAT_EQ(setting->musicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(setting->soundSlider->value(), 0.4f);
}

TEST_F(SoundFixture, VibrationToggledTwiceIsSavedAndUnchanged) {
    open();
    // Everything below is relative to this value, so the test holds whichever way the profile
    // starts.
    bool was = profile().is_vibrate;
    EXPECT_EQ(setting->imgTick->activeSelf(), was);
    int writes = store.writes;

    setting->btn_vibrate();
    EXPECT_EQ(profile().is_vibrate, !was);
    EXPECT_EQ(storedProfile()["is_vibrate"], !was);  // saved at once
    EXPECT_EQ(setting->imgTick->activeSelf(), !was);

    setting->btn_vibrate();
    EXPECT_EQ(profile().is_vibrate, was);
    EXPECT_EQ(storedProfile()["is_vibrate"], was);
    EXPECT_EQ(setting->imgTick->activeSelf(), was);
    // One save per toggle, even though the second only restores the first value.
    EXPECT_EQ(store.writes, writes + 2);
}

TEST_F(SoundFixture, VibrationGoesToThePlatformVibrator) {
    Vibration::Vibrate(&rt.services, 150);
    Vibration::Vibrate(&rt.services, 0);
    Vibration::Vibrate(&rt.services, -20);
    Vibration::Vibrate(&rt.services, INT64_MAX);
    Vibration::Cancel(&rt.services);
    // 150 passes through, 0 and -20 are dropped, and INT64_MAX is cut down to INT_MAX because the
    // vibrator takes an int. The final 0 is Cancel's; it comes after INT_MAX, so it can't be the
    // dropped call.
    EXPECT_EQ(vibrator.calls, (std::vector<int>{150, INT_MAX, 0}));
    EXPECT_TRUE(Vibration::HasVibrator(&rt.services));
    // Two separate ways to have no vibrator: a device that reports itself unavailable, then no
    // device at all.
    vibrator.available = false;
    EXPECT_FALSE(Vibration::HasVibrator(&rt.services));
    rt.services.vibrator = nullptr;
    Vibration::Vibrate(&rt.services, 150);  // a machine without one: nothing, and no crash
    EXPECT_FALSE(Vibration::HasVibrator(&rt.services));
}
