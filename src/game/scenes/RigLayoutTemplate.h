#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"

namespace game {

// Where every part of a character sits, in rig units relative to its parent; the character's
// root stands at its feet and is scaled by rootScale (mirrored for enemies). Read from
// assets/sprites/rig.json, written by the art tool next to the part images; a missing or
// broken file is reported and the layout the game ships with is used instead.
struct RigLayout {
    struct Part {
        std::string id;      // unique within the rig (two legs share part names)
        std::string name;    // the object's name: a part name for dressed renderers
        std::string parent;  // an id, or "root"
        std::string image;   // "" for a pivot without an image; a part image name or a sprite key
        engine::Vec2 localPosition;
        float localRotation = 0.f;
        int sortingOrder = 0;
        std::optional<engine::Color> color;
    };
    struct Box {
        engine::Vec2 center, size{1.f, 1.f};
        float mass = 1.f;
    };
    struct Joint {
        std::string a, b;  // ids: the connected body, the jointed body
        engine::Vec2 anchorInA;
        std::optional<engine::Vec2> limits;  // min, max degrees
    };
    struct Zone {
        std::string bodyPart;  // "Head", "Body", "Foot", "other"
        std::string object;
        engine::Vec2 center, size;
    };
    struct Sprite {
        std::string image;
        engine::Vec2 localPosition;
        int sortingOrder = 0;
    };
    struct Projectile {
        engine::Vec2 arrowHead{2.65f, 0.f};
        engine::Vec2 colliderOffset{2.24f, 0.f}, colliderSize{0.7f, 0.15f};
        engine::Vec2 trail;
        engine::Vec2 effects{2.65f, 0.f};
        float spinDegreesPerSecond = 0.f;
    };
    struct Track {
        std::string id;                  // part id; "body" is the animator's own object
        std::string prop;                // "x", "y", "rot"
        std::vector<engine::Vec2> keys;  // (time, value)
    };
    struct Clip {
        float length = 0.5f;
        bool loop = false;
        std::vector<Track> tracks;
    };

    float rootScale = 0.3f;
    // Extra factors on the root scale: by dressed kind ("enemy_boneGolem"), and for a boss.
    std::map<std::string, float> sizeByKind;
    float bossScale = 1.f;
    std::vector<Part> parts;
    float handLeftRest = 28.f;
    float bowstringWidth = 0.05f;
    engine::Color bowstringColor{0.96f, 0.93f, 0.85f, 1.f};
    int bowstringOrder = 10;
    std::string rightHand = "right-hand";
    std::string rightHandFake = "tayFake";
    std::vector<std::string> baseHands;
    std::vector<std::string> rigids;
    std::map<std::string, Box> bodies;
    std::vector<Joint> joints;
    std::vector<Zone> hitZones;
    engine::Vec2 hpBarPosition{0.f, 8.1f};
    Sprite hpFrame, hpFade, hpFill;
    float attachmentScale = 1.f / 0.3f;
    Sprite protect, effectFire, effectFrezee, effHp, effectContinue;
    float protectRadius = 4.6f;
    Projectile arrow, spear, axe;
    std::string fireImage = "fx/arrow_fire", iceImage = "fx/arrow_ice";
    std::vector<std::string> trailImages;
    std::map<std::string, Clip> animations;

    const Part* part(const std::string& id) const;
    // The path of names from the body animator's object ("body") down to a part: "than_tren/head".
    std::string pathFromBody(const std::string& id) const;

    // The layout of the shipped file, read once (and reported once when it cannot be used).
    static const RigLayout& get();
    // Reads a layout from a file over the built-in one; false (with a message naming the file
    // and what is wrong) when the file cannot be used, and `out` is then the built-in layout.
    static bool load(const std::string& path, RigLayout& out, std::string& error);
    // The same from the file's text; `source` names it in the message.
    static bool parseText(const std::string& text, const std::string& source, RigLayout& out,
                          std::string& error);
    // A rig file is tens of kilobytes and a few levels deep.
    static constexpr size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 16;
    static RigLayout builtIn();
    static std::string defaultPath();
};

}  // namespace game
