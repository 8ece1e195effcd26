/*
 * Plays clips through SDL_mixer, short sounds on mixing channels and streamed ones as the mixer's
 * single music. open() starts the audio subsystem and the mixer, and the destructor undoes both.
 * play() loads a file on first use through chunk() or music(), which cache by path, and returns a
 * voice that packs where the sound plays with a generation number. stop() and setVolume() unpack
 * the voice and act only when its generation matches the latest one started there.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cmath>

#ifdef BOWDUEL_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {
// Clamped first, then scaled to the mixer's 0..128 range: 0.5 gives 64, 1.7 gives 128.
int mixVolume(float v) { return int(std::lround(mathf::clamp01(v) * MIX_MAX_VOLUME)); }
// Voice = generation (high 24 bits) | channel (low 8 bits); 0 is never a voice.
constexpr uint32_t voiceOf(int channel, uint32_t gen) { return (gen << 8) | uint32_t(channel); }

#ifdef BOWDUEL_HAVE_ALSA
// While SDL looks for a device, libasound prints its own lines ("ALSA lib ... cannot find card
// '0'") on a machine without a sound card; the one line of ours says what the player needs.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Holds ALSA's messages back for the lifetime of the probe (SDL loads the same libasound).
struct QuietAlsaWhileProbing {
#ifdef BOWDUEL_HAVE_ALSA
    QuietAlsaWhileProbing() { snd_lib_error_set_handler(&quietAlsa); }
    // A null handler puts ALSA's default one back.
    ~QuietAlsaWhileProbing() { snd_lib_error_set_handler(nullptr); }
#endif
};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    // Remembers whether this call started the subsystem, so that a failed open or the destructor
    // quits only what was started here.
    bool started = false;
    [[maybe_unused]] QuietAlsaWhileProbing quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::info("No audio device ({}); the game runs silent.", SDL_GetError());
            return nullptr;
        }
        started = true;
    }
    // 44.1 kHz stereo with 1024-frame buffers, about 23 ms of sound each.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info("No audio device ({}); the game runs silent.", Mix_GetError());
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    auto d = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
    d->subsystemStarted_ = started;
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback halts before the sound data is freed, and the data is freed while the mixer is
    // still open; the subsystem goes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [k, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [k, m] : musics_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
    if (!c) Log::error("Sound {} could not be loaded ({}); it stays silent", clip.path, Mix_GetError());
    // A failed load is cached as null too, so its error is logged once per path and the file is
    // not tried again.
    chunks_.emplace(clip.path, c);
    return c;
}

Mix_Music* SdlAudioDevice::music(const AudioClip& clip) {
    if (auto it = musics_.find(clip.path); it != musics_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(clip.path.c_str());
    if (!m) Log::error("Music {} could not be loaded ({}); it stays silent", clip.path, Mix_GetError());
    musics_.emplace(clip.path, m);
    return m;
}

AudioDevice::Voice SdlAudioDevice::play(const AudioClip& clip, float volume, bool loop, bool streamed) {
    if (clip.path.empty()) return 0;
    if (streamed) {
        Mix_Music* m = music(clip);
        if (!m) return 0;
        Mix_VolumeMusic(mixVolume(volume));
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) return 0;
        ++musicGeneration_;
        return kMusicVoice - (musicGeneration_ & 0xFF);  // music voices sit at the top
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    // The last argument counts repeats, so 0 plays once, whereas Mix_PlayMusic counts plays and
    // takes 1 for that.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: this sound is dropped
    Mix_Volume(ch, mixVolume(volume));
    uint32_t gen = (++generation_[size_t(ch)]) & 0xFFFFFF;
    // When the 24-bit generation wraps to 0 it restarts at 1; otherwise channel 0 would produce
    // voice 0, which means no sound.
    if (gen == 0) gen = generation_[size_t(ch)] = 1;
    // Channel 3 at generation 5 gives 0x503.
    return voiceOf(ch, gen);
}

void SdlAudioDevice::stop(Voice v) {
    if (v == 0) return;
    // Voices from 0xFFFFFF00 up belong to the music.
    if (v > kMusicVoice - 256) {
        if (v == kMusicVoice - (musicGeneration_ & 0xFF)) Mix_HaltMusic();
        return;
    }
    int ch = int(v & 0xFF);
    // For 0x503, if channel 3 has started another sound since, its generation is 6 and the newer
    // sound keeps playing.
    if (ch < kChannels && (generation_[size_t(ch)] & 0xFFFFFF) == (v >> 8)) Mix_HaltChannel(ch);
}

void SdlAudioDevice::setVolume(Voice v, float volume) {
    if (v == 0) return;
    if (v > kMusicVoice - 256) {
        if (v == kMusicVoice - (musicGeneration_ & 0xFF)) Mix_VolumeMusic(mixVolume(volume));
        return;
    }
    int ch = int(v & 0xFF);
    if (ch < kChannels && (generation_[size_t(ch)] & 0xFFFFFF) == (v >> 8)) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudioDevice::pauseAll(bool paused) {
    if (paused) {
        // -1 addresses every channel; the music is not a channel and needs its own call.
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace engine
