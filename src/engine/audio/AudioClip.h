#pragma once
#include <string>

namespace engine {

// A sound by name ("click"), from <root>/<name>.wav (or .ogg). Its length is read from the file
// header without an audio device, so is-playing works the same headless and in the window.
// Clips are owned by the AudioClips registry and live for the whole run.
struct AudioClip {
    std::string name;
    std::string path;    // empty when the file is missing
    float length = 0.f;  // seconds
    int sampleRate = 0;
    int channels = 0;
    bool valid() const { return !path.empty() && length > 0.f; }
};

}  // namespace engine
