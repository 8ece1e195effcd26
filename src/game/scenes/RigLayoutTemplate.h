#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"

namespace game {

// Where every part of a character sits, in rig units relative to its parent; the character's
// root stands at its feet and is scaled by rootScale (mirrored for enemies). Read from
// sprites/rig.json of the asset folder, written next to the part images; it is the only copy of
// the rig. A missing or broken file is named with what is wrong, and the game does not start.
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
        engine::Vec2 arrowHead;
        engine::Vec2 colliderOffset, colliderSize;
        engine::Vec2 trail;
        engine::Vec2 effects;
        float spinDegreesPerSecond = 0.f;
    };
    struct Track {
        std::string id;                  // part id; "body" is the animator's own object
        std::string prop;                // "x", "y", "rot"
        std::vector<engine::Vec2> keys;  // (time, value)
    };
    // A part's place in a pose: what the pose sets, the rest is left as it is.
    struct PartPose {
        std::string id;
        std::optional<engine::Vec2> localPosition;
        std::optional<float> localRotation;
    };
    struct HeldPose {
        engine::Vec2 localPosition;
        float localRotation = 0.f;
    };
    struct Clip {
        float length = 0.5f;
        bool loop = false;
        std::vector<Track> tracks;
    };

    // Every value comes from the file; these are only what an empty rig holds.
    float rootScale = 1.f;
    // Extra factors on the root scale: by dressed kind ("enemy_boneGolem"), and for a boss.
    std::map<std::string, float> sizeByKind;
    float bossScale = 1.f;
    std::vector<Part> parts;
    float handLeftRest = 0.f;
    float bowstringWidth = 0.f;
    engine::Color bowstringColor;
    int bowstringOrder = 0;
    std::string rightHand;
    std::string rightHandFake;
    std::vector<std::string> baseHands;
    std::vector<std::string> rigids;
    std::map<std::string, Box> bodies;
    std::vector<Joint> joints;
    std::vector<Zone> hitZones;
    engine::Vec2 hpBarPosition;
    Sprite hpFrame, hpFade, hpFill;
    float attachmentScale = 1.f;
    Sprite protect, effectFire, effectFrezee, effHp, effectContinue;
    float protectRadius = 0.f;
    Projectile arrow, spear, axe;
    std::string fireImage, iceImage;
    std::vector<std::string> trailImages;
    std::map<std::string, Clip> animations;
    // The drawn-back poses: each arrow's nock under the bow hand; for an axe or a spear, the arms
    // drawn back and the weapon in the throwing hand, and what an enemy adds to that.
    engine::Vec2 arrowNock;
    std::vector<PartPose> throwRest;
    HeldPose throwHeld;
    // What an enemy adds to the throw pose as its attack routine draws back.
    std::vector<PartPose> enemyThrow;

    const Part* part(const std::string& id) const;
    // The path of names from the body animator's object ("body") down to a part: "than_tren/head".
    std::string pathFromBody(const std::string& id) const;

    // The rig the game plays with: the one `install` made current, or else the game's own file
    // (read on first use; a fault is logged and the rig is then empty).
    static const RigLayout& get();
    // Reads `path` and makes it the current rig; false, with a message naming the file and what
    // is wrong, and the current rig unchanged, when it cannot be used.
    static bool install(const std::string& path, std::string& error);
    // Reads a layout from a file; false (with a message naming the file and what is wrong) when
    // the file cannot be used, and `out` is then left as it was.
    static bool load(const std::string& path, RigLayout& out, std::string& error);
    // The same from the file's text; `source` names it in the message.
    static bool parseText(const std::string& text, const std::string& source, RigLayout& out,
                          std::string& error);
    // What `--check-content` runs on the file: one message in `errors` when it is refused.
    static bool check(const std::string& path, std::vector<std::string>& errors);
    // A rig file is tens of kilobytes and a few levels deep.
    static constexpr size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 16;
    static std::string defaultPath();
};

}  // namespace game
