/*
 * Turns sprite keys into Sprite records without decoding pixels. A lookup goes through resolve,
 * which answers from the cache or else reads the manifest once, finds the file and takes its size
 * from the manifest or the image header. get and tryGet share that path and differ in what a
 * missing file gives: a cached, logged placeholder or null. Records stay on the heap until the
 * registry goes, even across setRoot, because renderers hold bare pointers to them.
 */
#include "engine/render/SpriteRegistry.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/AssetKey.h"
#include "engine/core/AssetRoot.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// "64", "64px", "64.5" -> 64; units other than px are taken as pixels too.
bool parseLength(const std::string& s, int& out) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Written as !(v > 0) so that NaN, which strtod accepts, is refused along with zero and
    // negatives.
    if (end == s.c_str() || !(v > 0) || v > 16384) return false;
    out = int(v + 0.5);
    return true;
}

std::string attribute(const std::string& tag, const char* name) {
    // Matches ` name="..."` or ` name='...'` inside the <svg ...> tag.
    size_t pos = 0;
    std::string needle = std::string(name) + "=";
    while ((pos = tag.find(needle, pos)) != std::string::npos) {
        // The name must follow whitespace: a search for width in `<svg stroke-width="2"
        // width="64"` passes over the first match, which follows a hyphen, and returns 64.
        bool boundary = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t q = pos + needle.size();
        if (boundary && q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
            size_t close = tag.find(tag[q], q + 1);
            if (close == std::string::npos) return {};
            return tag.substr(q + 1, close - q - 1);
        }
        pos = q;
    }
    return {};
}

std::string nameOf(std::string_view key) {
    auto slash = key.rfind('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

}  // namespace

SpriteRegistry::SpriteRegistry(std::string root) : root_(std::move(root)) {}
SpriteRegistry::~SpriteRegistry() = default;

const Sprite* loadSprite(const Scene& scene, std::string_view key) {
    SpriteRegistry* sprites = scene.sprites();
    return sprites ? sprites->get(key) : nullptr;
}

std::string SpriteRegistry::defaultRoot() { return engine::assetRoot() + "/sprites"; }

void SpriteRegistry::setRoot(std::string root) {
    // Moving the unique_ptr leaves the Sprite at its address, so earlier pointers hold. The
    // manifest of the new root is read at the next uncached lookup.
    for (auto& [k, s] : sprites_) retired_.push_back(std::move(s));
    sprites_.clear();
    manifest_.clear();
    manifestLoaded_ = false;
    root_ = std::move(root);
}

bool SpriteRegistry::readImageSize(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char head[4096];
    in.read(head, sizeof head);
    size_t n = size_t(in.gcount());
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG opens with its 8-byte signature, then the IHDR chunk's length and type, so width sits
    // at byte 16 and height at byte 20, both big-endian; hence the minimum of 24 bytes. Bytes 00
    // 00 01 00 read as 256.
    if (n >= 24 && std::memcmp(head, kPng, 8) == 0) {
        auto be32 = [&](size_t at) {
            return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
                   (uint32_t(uint8_t(head[at + 2])) << 8) | uint32_t(uint8_t(head[at + 3]));
        };
        uint32_t pw = be32(16), ph = be32(20);
        if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
        w = int(pw);
        h = int(ph);
        return true;
    }
    // Anything else is searched as SVG text. The whole opening tag has to lie within the 4096
    // bytes read, otherwise the size counts as unreadable.
    std::string text(head, n);
    size_t open = text.find("<svg");
    if (open == std::string::npos) return false;
    size_t close = text.find('>', open);
    if (close == std::string::npos) return false;
    std::string tag = text.substr(open, close - open);
    // Both lengths are parsed into locals first, so a usable width with no usable height leaves
    // the caller's values alone and falls through to the viewBox.
    int sw = 0, sh = 0;
    if (parseLength(attribute(tag, "width"), sw) && parseLength(attribute(tag, "height"), sh)) {
        w = sw;
        h = sh;
        return true;
    }
    std::istringstream vb(attribute(tag, "viewBox"));
    double x = 0, y = 0, vw = 0, vh = 0;
    if (vb >> x >> y >> vw >> vh && vw > 0 && vh > 0 && vw <= 16384 && vh <= 16384) {
        w = int(vw + 0.5);
        h = int(vh + 0.5);
        return w > 0 && h > 0;
    }
    return false;
}

void SpriteRegistry::loadManifest() {
    // Set before reading, so an absent or broken manifest is not tried again at each lookup.
    manifestLoaded_ = true;
    std::string file = root_ + "/manifest.json";
    std::ifstream in(file);
    if (!in) return;  // optional: every sprite falls back to its own header
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        if (!j.is_object()) {
            Log::error("Sprite manifest {}: expected an object of sprite keys", file);
            return;
        }
        for (auto& [key, v] : j.items()) {
            if (!v.is_object()) {
                Log::error("Sprite manifest {}: entry \"{}\" is not an object; ignored", file, key);
                continue;
            }
            ManifestEntry e;
            // A missing w or h becomes 0, which resolve takes as "read the file's header". A value
            // of the wrong type throws, and the handler below then drops the entries already read
            // too.
            e.w = v.value("w", 0);
            e.h = v.value("h", 0);
            if (auto p = v.find("pivot");
                p != v.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
                e.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
            e.ppu = v.value("ppu", 100.f);
            if (!(e.ppu > 0.f)) {
                Log::error("Sprite manifest {}: entry \"{}\" has ppu {}; using 100", file, key, e.ppu);
                e.ppu = 100.f;
            }
            manifest_[key] = e;
        }
    } catch (const std::exception& ex) {
        Log::error("Sprite manifest {} is not valid JSON ({}); sprites use their own sizes", file, ex.what());
        manifest_.clear();
    }
}

const Sprite* SpriteRegistry::get(std::string_view key) { return resolve(key, true); }

const Sprite* SpriteRegistry::tryGet(std::string_view key) {
    // A placeholder cached by an earlier get is turned into null here.
    const Sprite* s = resolve(key, false);
    return s && !s->placeholder ? s : nullptr;
}

const Sprite* SpriteRegistry::resolve(std::string_view key, bool logMissing) {
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.get();
    if (!manifestLoaded_) loadManifest();

    auto s = std::make_unique<Sprite>();
    s->key = std::string(key);
    s->assetName = nameOf(key);
    std::string base = root_ + "/" + s->key;
    // Only a key that names a file inside the sprite folder becomes a path.
    const bool safe = isAssetKey(key);
    if (!safe) {
        // Returning before the emplace keeps a quiet miss out of the cache, so a later get of the
        // same key still logs and makes its placeholder.
        if (!logMissing) return nullptr;
        s->placeholder = true;
        Log::error("Sprite key {} does not name a file inside {}; drawing a placeholder", quoted(key), root_);
        const Sprite* raw = s.get();
        sprites_.emplace(s->key, std::move(s));
        return raw;
    }
    // The .svg is tried first and wins when both exist. The error_code overload makes a failed
    // file query count as no file instead of throwing.
    for (const char* ext : {".svg", ".png"}) {
        std::error_code ec;
        if (fs::is_regular_file(base + ext, ec)) {
            s->path = base + ext;
            break;
        }
    }
    bool haveSize = false;
    if (auto m = manifest_.find(key); m != manifest_.end()) {
        s->pivot = m->second.pivot;
        s->pixelsPerUnit = m->second.ppu;
        // Pivot and pixels per unit apply even when the entry gives no full size; with one, the
        // image file is not opened here.
        if (m->second.w > 0 && m->second.h > 0) {
            s->width = m->second.w;
            s->height = m->second.h;
            haveSize = true;
        }
    }
    if (s->path.empty()) {
        if (!logMissing) return nullptr;
        s->placeholder = true;
        Log::error("Missing sprite \"{}\": no file {}.svg or {}.png; drawing a placeholder", s->key, base,
                   base);
    } else if (!haveSize && !readImageSize(s->path, s->width, s->height)) {
        Log::error("Sprite file {} has no readable width and height; drawing a placeholder", s->path);
        s->placeholder = true;
        s->path.clear();
    }
    // Taken before the move below, which leaves s null.
    const Sprite* raw = s.get();
    sprites_.emplace(s->key, std::move(s));
    return raw;
}

}  // namespace engine
