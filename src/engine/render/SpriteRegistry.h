#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Scene;

// Sprites by key ("hero0/dau"), from <root>/<key>.svg or .png, with size, pivot and pixels per
// unit from <root>/manifest.json when listed there (otherwise from the file's own header, pivot
// centred, 100 pixels per unit). Nothing here needs a video device, so the headless runner and
// the tests resolve sprites too; the draw backend loads the pixels when it first draws one.
// Each run has its own (Runtime::sprites, handed to its scenes: Scene::sprites()).
class SpriteRegistry {
  public:
    explicit SpriteRegistry(std::string root = defaultRoot());
    ~SpriteRegistry();
    SpriteRegistry(const SpriteRegistry&) = delete;
    SpriteRegistry& operator=(const SpriteRegistry&) = delete;

    // The sprite folder of the asset folder the game was built with.
    static std::string defaultRoot();

    const std::string& root() const { return root_; }
    // Forgets every sprite and reads from another folder. Pointers handed out before stay
    // valid until the registry is destroyed.
    void setRoot(std::string root);

    // Never null: a missing or broken file gives a placeholder and one log line naming it.
    const Sprite* get(std::string_view key);
    // Null when the key has no file (logs nothing).
    const Sprite* tryGet(std::string_view key);
    size_t loadedCount() const { return sprites_.size(); }

    // Reads width and height from an SVG or PNG header; false when the file has neither.
    static bool readImageSize(const std::string& path, int& w, int& h);

  private:
    struct ManifestEntry {
        int w = 0, h = 0;
        Vec2 pivot{0.5f, 0.5f};
        float ppu = 100.f;
    };
    void loadManifest();
    const Sprite* resolve(std::string_view key, bool logMissing);

    std::string root_;
    bool manifestLoaded_ = false;
    std::map<std::string, ManifestEntry, std::less<>> manifest_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::vector<std::unique_ptr<Sprite>> retired_;  // from before setRoot; still pointed at
};

// The sprite of this key from the scene's run (SpriteRegistry::get: a placeholder when it has no
// file); null only in a scene made without sprites.
const Sprite* loadSprite(const Scene& scene, std::string_view key);

}  // namespace engine
