#pragma once
#include "engine/audio/AudioDevice.h"

namespace engine {

// Makes no sound, counts what it was asked (tests read the counts).
class NullAudioDevice : public AudioDevice {
  public:
    Voice play(const AudioClip&, float volume, bool, bool streamed) override {
        ++plays;
        lastVolume = volume;
        if (streamed) ++musicPlays;
        return ++last_;
    }
    void stop(Voice) override { ++stops; }
    void setVolume(Voice, float volume) override { lastVolume = volume; }
    void pauseAll(bool p) override { paused = p; }
    bool silent() const override { return true; }

    int plays = 0, musicPlays = 0, stops = 0;
    float lastVolume = 0.f;
    bool paused = false;

  private:
    Voice last_ = 0;
};

}  // namespace engine
