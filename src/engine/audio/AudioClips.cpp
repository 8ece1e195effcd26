/*
 * Finds sounds by name under a root folder and remembers each result, failures included, so a name
 * costs one file lookup and at most one log line until the root changes. A lookup in the registry
 * returns a clip even when the sound is unusable; such a clip has no path and stays silent.
 */
#include "engine/audio/AudioClips.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/AssetKey.h"
#include "engine/core/AssetRoot.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace fs = std::filesystem;

AudioClips::AudioClips(std::string root) : root_(std::move(root)) {}

// Null only when the scene has no clip registry; a missing sound still gives a clip.
const AudioClip* loadClip(const Scene& scene, std::string_view name) {
    AudioClips* clips = scene.clips();
    return clips ? clips->get(name) : nullptr;
}

std::string AudioClips::defaultRoot() { return engine::assetRoot() + "/sounds"; }

void AudioClips::setRoot(std::string root) {
    // Callers may still hold pointers from get(), so the old clips are kept, not destroyed.
    // Clearing the map makes every name resolve afresh under the new root.
    for (auto& [k, c] : clips_) retired_.push_back(std::move(c));
    clips_.clear();
    root_ = std::move(root);
    rootMissingSaid_ = false;
}

// Writes the three outputs only on success, so a failed read leaves the clip's length at 0.
bool AudioClips::readWavInfo(const std::string& path, float& seconds, int& rate, int& channels) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Assembled byte by byte, lowest first, so the result does not depend on the machine's byte
    // order.
    auto u32 = [](const unsigned char* p) {
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    };
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    uint32_t byteRate = 0;
    int ch = 0, sr = 0;
    unsigned char hdr[8];
    // Walk the chunks: "fmt " gives the rate, "data" the size.
    for (int guard = 0; guard < 64 && in.read(reinterpret_cast<char*>(hdr), 8); ++guard) {
        uint32_t size = u32(hdr + 4);
        if (std::memcmp(hdr, "fmt ", 4) == 0) {
            unsigned char f[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return false;
            ch = f[2] | (f[3] << 8);
            sr = int(u32(f + 4));
            byteRate = u32(f + 8);
            // Skips what is left of the chunk plus the pad byte after an odd size: 18 skips 2 more
            // bytes, 17 also skips 2.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(hdr, "data", 4) == 0) {
            // Also catches a "data" chunk that comes before "fmt ", and keeps the division below
            // from dividing by zero.
            if (byteRate == 0) return false;
            // For example, 176400 bytes at 88200 bytes per second last 2 seconds.
            seconds = float(double(size) / double(byteRate));
            rate = sr;
            channels = ch;
            return true;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return false;
}

const AudioClip* AudioClips::get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    auto c = std::make_unique<AudioClip>();
    c->name = std::string(name);
    std::string base = root_ + "/" + c->name;
    std::error_code ec;
    if (!isAssetKey(name)) {
        // Never a path outside the sound folder.
        Log::error("Sound name {} does not name a file inside {}; it stays silent", quoted(name), root_);
    } else if (fs::is_regular_file(base + ".wav", ec)) {
        // A .wav takes precedence: if it cannot be read, an .ogg of the same name is not tried.
        if (readWavInfo(base + ".wav", c->length, c->sampleRate, c->channels))
            c->path = base + ".wav";
        else
            Log::error("Sound {}.wav is not a PCM WAV file this game can read; it stays silent", base);
    } else if (fs::is_regular_file(base + ".ogg", ec)) {
        // No header length without decoding; the mixer backend fills it in when it loads.
        c->path = base + ".ogg";
    } else if (!fs::is_directory(root_, ec)) {
        if (!rootMissingSaid_) Log::error("The sound folder {} is missing; every sound stays silent", root_);
        rootMissingSaid_ = true;
    } else {
        Log::error("Missing sound \"{}\": no file {}.wav; it stays silent", c->name, base);
    }
    // Taken before ownership moves into the map; the clip itself stays where it is on the heap.
    const AudioClip* raw = c.get();
    clips_.emplace(c->name, std::move(c));
    return raw;
}

}  // namespace engine
