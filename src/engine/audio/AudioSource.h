#pragma once
#include <array>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

struct AudioClip;

// Plays clips through the audio device lent to its scene's run (Scene::services(); none:
// silent). isPlaying follows the run's unscaled clock, not the device: a clip that is not
// looping stops playing when its length has elapsed, so a headless run and a windowed one agree.
// A one-shot plays alongside the main clip and counts as playing too. The loop flag applies from
// the next play(). A clip of unknown length (an .ogg, whose header gives none) plays only when
// looping, as the background music does. Volume is 0..1 and applies to what is playing at once.
// Deactivating the source stops it.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    void setClip(const AudioClip* c) { clip_ = c; }
    float volume() const { return volume_; }
    void setVolume(float v);
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    // The background music: streamed by the device rather than held in memory.
    bool streamed() const { return streamed_; }
    void setStreamed(bool s) { streamed_ = s; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Restarts the clip from its beginning.
    void play();
    void playOneShot(const AudioClip* c, float volumeScale = 1.f);
    void stop();
    bool isPlaying() const;
    // Game time at which the current sound ends (+inf while looping, -inf when nothing plays).
    double endTime() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

  private:
    AudioDevice* device() const;
    bool mainPlaying() const;
    double now() const;
    struct Shot {
        AudioDevice::Voice voice = 0;
        double end = 0.0;
        float scale = 1.f;
    };
    const AudioClip* clip_ = nullptr;
    float volume_ = 1.f;
    bool loop_ = false, streamed_ = false, playOnAwake_ = false;
    bool playing_ = false;
    bool playLoop_ = false;  // the loop flag of the current play(); a change applies from the next
    double start_ = 0.0;
    AudioDevice::Voice voice_ = 0;
    AudioDevice* voiceDevice_ = nullptr;  // the device the voices belong to
    std::array<Shot, 4> shots_{};
};

}  // namespace engine
