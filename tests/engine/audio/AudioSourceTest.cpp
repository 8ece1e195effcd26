#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Writes a silent 16-bit mono WAV of `seconds` at 8 kHz, with an extra chunk before "data".
void writeWav(const std::filesystem::path& p, double seconds) {
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t rate = 8000, samples = uint32_t(seconds * rate), data = samples * 2;
    f.write("RIFF", 4);
    u32(36 + 12 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("LIST", 4);
    u32(4);
    f.write("INFO", 4);
    f.write("data", 4);
    u32(data);
    std::string zeros(data, '\0');
    f.write(zeros.data(), data);
}

struct AudioFixture : ::testing::Test {
    // One folder per process: ctest runs the cases of this fixture side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bowduel_audio_test_" + std::to_string(::getpid()));
    // The device and the clips outlive the run's scenes, whose sources still hold them.
    NullAudioDevice device;
    std::unique_ptr<AudioClips> clips;
    Runtime rt{5};
    Scene* scene = nullptr;
    void SetUp() override {
        Log::setQuiet(true);
        Log::startCapture();
        std::filesystem::create_directories(dir);
        writeWav(dir / "click.wav", 0.25);
        writeWav(dir / "win.wav", 1.0);
        clips = std::make_unique<AudioClips>(dir.string());
        rt.services.audio = &device;
        rt.scenes.registerScene("T", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("T");
    }
    void TearDown() override {
        Log::stopCapture();
        Log::setQuiet(false);
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

TEST_F(AudioFixture, ClipLengthComesFromTheWavHeader) {
    EXPECT_FLOAT_EQ(clips->get("click")->length, 0.25f);
    EXPECT_EQ(clips->get("click")->sampleRate, 8000);
    const AudioClip* missing = clips->get("pain_9");
    EXPECT_FALSE(missing->valid());
    EXPECT_TRUE(Log::capturedContains("pain_9.wav"));
    { std::ofstream(dir / "junk.wav") << "RIFF....WAVEjunk"; }
    EXPECT_FALSE(clips->get("junk")->valid());
    EXPECT_TRUE(Log::capturedContains("junk.wav"));
}

// A missing sound folder is one line naming it, not a line per clip the game asks for.
TEST_F(AudioFixture, AMissingSoundFolderIsOneLine) {
    AudioClips none((dir / "nowhere").string());
    for (const char* name : {"click", "win", "pain_9", "click"})
        EXPECT_FALSE(none.get(name)->valid()) << name;
    int lines = 0;
    for (const std::string& l : Log::captured()) lines += l.find("nowhere") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Log::capturedContains("sound folder"));
    EXPECT_TRUE(clips->get("click")->valid()) << "a folder that is there is read as before";
}

TEST_F(AudioFixture, IsPlayingEndsWhenTheClipHasElapsedInGameTime) {
    auto* src = scene->createObject("s")->addComponent<AudioSource>();
    src->setClip(clips->get("click"));  // 0.25 s = 15 frames
    src->setVolume(0.4f);
    EXPECT_FALSE(src->isPlaying());
    src->play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(device.plays, 1);
    EXPECT_FLOAT_EQ(device.lastVolume, 0.4f);
    rt.steps(14);
    EXPECT_TRUE(src->isPlaying());
    rt.steps(1);
    EXPECT_FALSE(src->isPlaying());

    src->setLoop(true);
    src->play();
    rt.seconds(3);
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(device.stops, 1);

    src->setVolume(7.f);
    EXPECT_FLOAT_EQ(src->volume(), 1.f);
    src->setVolume(-1.f);
    EXPECT_FLOAT_EQ(src->volume(), 0.f);
}

TEST_F(AudioFixture, OneShotsPlayAlongsideAndStopWithTheSource) {
    auto* src = scene->createObject("s")->addComponent<AudioSource>();
    src->setVolume(0.5f);
    src->playOneShot(clips->get("win"), 0.5f);  // 1 s
    EXPECT_FLOAT_EQ(device.lastVolume, 0.25f);
    src->setClip(clips->get("click"));
    src->play();
    rt.seconds(0.5);
    EXPECT_TRUE(src->isPlaying());  // the one-shot still sounds
    rt.seconds(0.6);
    EXPECT_FALSE(src->isPlaying());
    src->playOneShot(clips->get("win"));
    src->gameObject()->setActive(false);  // hiding the source silences it
    EXPECT_FALSE(src->isPlaying());
    src->play();  // an inactive source does not play
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, NoDeviceAndMissingClipsStaySilentWithoutFailing) {
    rt.services.audio = nullptr;
    auto* src = scene->createObject("s")->addComponent<AudioSource>();
    src->play();  // no clip
    EXPECT_FALSE(src->isPlaying());
    src->setClip(clips->get("nope"));
    src->play();
    EXPECT_FALSE(src->isPlaying());
    src->setClip(clips->get("click"));
    src->play();  // no device: the model still follows the clip
    EXPECT_TRUE(src->isPlaying());
    rt.seconds(0.3);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(device.plays, 0);
}

// A source plays on the device lent to its own run and counts time by its run's clock: scenes of
// another run (its own services and clock) do not reach this run's device, and the other way round.
TEST_F(AudioFixture, ASourcePlaysOnItsOwnRunsDeviceAndClock) {
    // The devices outlive the scenes that play on them, as the app's do.
    NullAudioDevice otherDevice, late;
    Services otherServices;
    otherServices.audio = &otherDevice;
    Time otherTime;
    SceneManager other(SceneContext{nullptr, &otherTime, &rt.uiScheduler, &rt.uiTweens, &rt.input, nullptr,
                                    nullptr, clips.get(), &otherServices});
    other.registerScene("O", [](Scene&) {});
    Scene* otherScene = other.loadSceneNow("O");

    auto* mine = scene->createObject("mine")->addComponent<AudioSource>();
    auto* theirs = otherScene->createObject("theirs")->addComponent<AudioSource>();
    mine->setClip(clips->get("click"));
    theirs->setClip(clips->get("click"));
    mine->play();
    EXPECT_EQ(device.plays, 1);
    EXPECT_EQ(otherDevice.plays, 0);
    theirs->play();
    EXPECT_EQ(device.plays, 1);
    EXPECT_EQ(otherDevice.plays, 1);

    // This run's time moves on; the other run's clock stands still, so its clip still sounds.
    rt.seconds(0.5);
    EXPECT_FALSE(mine->isPlaying());
    EXPECT_TRUE(theirs->isPlaying());

    // The device is read when it is needed: one lent late is used, one taken away is not.
    otherServices.audio = nullptr;
    theirs->stop();
    EXPECT_EQ(otherDevice.stops, 0);
    otherServices.audio = &late;
    theirs->play();
    EXPECT_EQ(late.plays, 1);
}
