#pragma once
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// SDL_mixer: clips as chunks on mixing channels, the background music as a music stream.
// open() returns null (after one log line) when there is no audio device; the game then runs
// silent. A voice is a channel plus the generation of what it plays, so stopping a sound that
// already ended never cuts the one that took its channel.
class SdlAudioDevice : public AudioDevice {
  public:
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    Voice play(const AudioClip& clip, float volume, bool loop, bool streamed) override;
    void stop(Voice v) override;
    void setVolume(Voice v, float volume) override;
    void pauseAll(bool paused) override;

  private:
    SdlAudioDevice() = default;
    Mix_Chunk* chunk(const AudioClip& clip);
    Mix_Music* music(const AudioClip& clip);
    static constexpr int kChannels = 24;
    static constexpr Voice kMusicVoice = 0xFFFFFFFFu;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> musics_;
    std::vector<uint32_t> generation_ = std::vector<uint32_t>(kChannels, 0);
    uint32_t musicGeneration_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace engine
