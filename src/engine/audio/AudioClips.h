#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Scene;

// The clips of one run by name, from the asset folder's sounds/ (Runtime::clips, handed to its
// scenes: Scene::clips()).
class AudioClips {
  public:
    explicit AudioClips(std::string root = defaultRoot());
    AudioClips(const AudioClips&) = delete;
    AudioClips& operator=(const AudioClips&) = delete;
    // The sound folder of the asset folder the game was built with.
    static std::string defaultRoot();

    const std::string& root() const { return root_; }
    void setRoot(std::string root);
    // Never null: a missing or unreadable file gives a silent clip (length 0) and one log line;
    // with the whole folder missing, the folder's one line stands for all its clips.
    const AudioClip* get(std::string_view name);

    // Length in seconds of a PCM WAV file from its header; false when it is not one.
    static bool readWavInfo(const std::string& path, float& seconds, int& rate, int& channels);

  private:
    std::string root_;
    bool rootMissingSaid_ = false;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::vector<std::unique_ptr<AudioClip>> retired_;
};

// The clip of this name from the scene's run (AudioClips::get: silent when it has no file); null
// only in a scene made without clips.
const AudioClip* loadClip(const Scene& scene, std::string_view name);

}  // namespace engine
