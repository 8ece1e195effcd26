#pragma once
#include <cstdint>

namespace engine {

struct AudioClip;

// What an audio source plays through: SDL_mixer in the window, nothing headless. The sources
// keep their own state in game time; a device only makes the sound, so a run behaves the same
// with or without one. Voice handles are never 0 for a sound that started.
class AudioDevice {
  public:
    using Voice = uint32_t;
    virtual ~AudioDevice() = default;
    // `streamed`: the background music (one at a time, replaced by the next).
    virtual Voice play(const AudioClip& clip, float volume, bool loop, bool streamed) = 0;
    virtual void stop(Voice v) = 0;
    virtual void setVolume(Voice v, float volume) = 0;
    // Pausing the game pauses every sound; resume continues them.
    virtual void pauseAll(bool paused) = 0;
    virtual bool silent() const { return false; }
};

}  // namespace engine
