/*
 * Turns the text of a rig file into a RigLayout and keeps the one rig the program plays with. load
 * reads the file and hands its text to parseText, which runs parse on a fresh layout and gives it
 * to the caller only when the whole file is good. Small typed readers do the checking: each takes
 * a JSON value and its path in the file, and throws a RigFault at the first fault, which parseText
 * turns into false and a message. install stores a loaded rig in a function-local static; get
 * returns it, loading the default file on first use if nothing was installed.
 */
#include "game/scenes/RigLayoutTemplate.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core.h"
#include "engine/platform.h"

namespace game {

using nlohmann::json;

namespace {

// A value of the file for a message: cut, and safe to print.
std::string shown(const json& j) { return engine::quoted(j.dump(), 60); }

// What is wrong and where: "renderers[3] \"hand\".localPosition: expected [x, y], got ...".
struct RigFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends the parse at once: the exception passes through parse and is caught in parseText, which
// puts the source name in front. An empty where means the top level of the file, so the message
// then starts without a stray ": ".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw RigFault(where.empty() ? what : where + ": " + what);
}

// Extends a path by a member name. At the top level where is empty and the key stands alone, so
// "bowstring" does not become ".bowstring".
std::string at(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }
// Extends a path by a list index, counted from 0: at("renderers", 3) gives "renderers[3]".
std::string at(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Returns its argument, as array does, so that the check can sit inside the expression that goes
// on to use the value.
const json& object(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "expected an object, got " + shown(j));
    return j;
}

const json& array(const json& j, const std::string& where) {
    if (!j.is_array()) fail(where, "expected a list, got " + shown(j));
    return j;
}

// A member every rig must have.
const json& member(const json& obj, const char* key, const std::string& where) {
    // The type is checked first because find on a value that is no object just returns end(), and
    // the message would then wrongly blame a missing member.
    object(obj, where);
    auto it = obj.find(key);
    if (it == obj.end()) fail(where, std::string("no member \"") + key + "\"");
    return *it;
}

// An explicit null counts as absent, so writing null in the file has the same effect as leaving
// the member out. The pointer refers into obj and lives no longer than it.
const json* optional(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// Numbers are checked before they become floats or ints: a value past what they hold would be
// undefined, and no layout needs more than a million rig units, degrees or seconds.
constexpr double kMaxMagnitude = 1.0e6;

// All the numeric readers end here, so the finite and range checks hold for each float and int
// that a layout takes from the file.
float num(const json& j, const std::string& where) {
    if (!j.is_number()) fail(where, "expected a number, got " + shown(j));
    const double d = j.get<double>();
    // Tested on the double, before the narrowing cast. The limit itself is allowed, on both sides
    // of zero: 1000000 passes and 1000001 is refused.
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) fail(where, "number out of range: " + shown(j));
    return float(d);
}

// Here where is the path of the enclosing object; the overload for a bare value takes the path of
// the value itself. The same split holds for text, spriteKey and vec2.
float num(const json& obj, const char* key, const std::string& where) {
    return num(member(obj, key, where), at(where, key));
}

float positive(const json& obj, const char* key, const std::string& where) {
    const float f = num(obj, key, where);
    // The test runs on the converted float, so a positive number too small for a float, such as
    // 1e-60, has become 0 and is refused. obj.at cannot throw here, since num has already found
    // the key.
    if (!(f > 0.f)) fail(at(where, key), "must be positive, got " + shown(obj.at(key)));
    return f;
}

// Going through float loses no whole number: floats hold integers exactly up to 16777216, well
// past the limit num enforces. 3.0 is accepted as 3, while 2.5 is refused.
int whole(const json& j, const std::string& where) {
    const float f = num(j, where);
    if (f != std::trunc(f)) fail(where, "expected a whole number, got " + shown(j));
    return int(f);
}

// The fallback covers an absent or null member only. A member that is present with the wrong type
// or a fraction is still a fault, not a silent default.
int wholeOr(const json& obj, const char* key, int fallback, const std::string& where) {
    const json* v = optional(obj, key);
    return v ? whole(*v, at(where, key)) : fallback;
}

float numOr(const json& obj, const char* key, float fallback, const std::string& where) {
    const json* v = optional(obj, key);
    return v ? num(*v, at(where, key)) : fallback;
}

std::string text(const json& j, const std::string& where) {
    if (!j.is_string()) fail(where, "expected a text, got " + shown(j));
    return j.get<std::string>();
}

std::string text(const json& obj, const char* key, const std::string& where) {
    return text(member(obj, key, where), at(where, key));
}

std::string textOr(const json& obj, const char* key, const std::string& fallback, const std::string& where) {
    const json* v = optional(obj, key);
    return v ? text(*v, at(where, key)) : fallback;
}

// An image is a sprite key "<set>/<name>" inside the sprite folder, as in the content tables:
// nothing that leaves the folder ("..") or that no file name holds (a control character).
std::string spriteKey(const json& j, const std::string& where) {
    std::string key = text(j, where);
    // The slash is asked for separately, so a bare name is refused here, whereas checkPartImage
    // has no such test because a part may use a bare name.
    if (!engine::isAssetKey(key) || key.find('/') == std::string::npos)
        fail(where,
             engine::quoted(key, 60) + " is not a sprite key \"<set>/<name>\" inside the sprite folder");
    return key;
}

std::string spriteKey(const json& obj, const char* key, const std::string& where) {
    return spriteKey(member(obj, key, where), at(where, key));
}

// A body part's image: a name the combatant's own set supplies ("dau"), or a sprite key whose
// "<id>" the weapon's id fills in ("weapons/bow_<id>").
void checkPartImage(const std::string& image, const std::string& where) {
    // A part without an image member arrives here as "", which marks a pivot and needs no check.
    if (image.empty()) return;
    std::string key = image;
    // The check runs on a copy with the first "<id>" filled in: "weapons/bow_<id>" is tested as
    // "weapons/bow_0". The part keeps the original text, so the real weapon id can still be put in
    // later.
    if (auto id = key.find("<id>"); id != std::string::npos) key.replace(id, 4, "0");
    if (!engine::isAssetKey(key))
        fail(where, engine::quoted(image, 60) +
                        " is not an image name, or a sprite key \"<set>/<name>\", inside the sprite folder");
}

std::vector<std::string> texts(const json& j, const std::string& where) {
    std::vector<std::string> out;
    // array sits in the loop condition so that it runs before the first j[i]. A value that is not
    // a list fails there, and an empty list gives an empty result.
    for (size_t i = 0; i < array(j, where).size(); ++i) out.push_back(text(j[i], at(where, i)));
    return out;
}

engine::Vec2 vec2(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) fail(where, "expected [x, y], got " + shown(j));
    // The casts pick the index overload of at: a plain literal 0 could also convert to a null
    // const char*, which makes the call ambiguous.
    return {num(j[0], at(where, size_t(0))), num(j[1], at(where, size_t(1)))};
}

engine::Vec2 vec2(const json& obj, const char* key, const std::string& where) {
    return vec2(member(obj, key, where), at(where, key));
}

engine::Color color(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        fail(where, "expected [r, g, b] or [r, g, b, a], got " + shown(j));
    // Alpha is optional and defaults to opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    engine::Color c{num(j[0], where), num(j[1], where), num(j[2], where),
                    j.size() > 3 ? num(j[3], where) : 1.f};
    // Channels are fractions, so a colour written in bytes, such as [255, 128, 0], is refused
    // instead of being scaled.
    for (float v : {c.r, c.g, c.b, c.a})
        if (v < 0.f || v > 1.f) fail(where, "colour channels go from 0 to 1, got " + shown(j));
    return c;
}

RigLayout::Sprite sprite(const json& j, const std::string& where) {
    RigLayout::Sprite s;
    s.image = spriteKey(j, "image", where);
    if (const json* p = optional(object(j, where), "localPosition"))
        s.localPosition = vec2(*p, at(where, "localPosition"));
    s.sortingOrder = wholeOr(j, "sortingOrder", 0, where);
    return s;
}

RigLayout::Projectile projectile(const json& j, const std::string& where) {
    RigLayout::Projectile p;
    p.arrowHead = vec2(j, "arrowHead", where);
    const json& collider = member(j, "collider", where);
    p.colliderOffset = vec2(collider, "offset", at(where, "collider"));
    p.colliderSize = vec2(collider, "size", at(where, "collider"));
    // The trail as a whole may be left out, which leaves p.trail at its default, but a trail that
    // is present must have a localPosition.
    if (const json* t = optional(j, "trail")) p.trail = vec2(*t, "localPosition", at(where, "trail"));
    p.effects = vec2(j, "fireEff", where);
    if (const json* a = optional(j, "animFake"))
        p.spinDegreesPerSecond = numOr(*a, "spinDegreesPerSecond", 0.f, at(where, "animFake"));
    return p;
}

// The parts the game itself reaches by id: the hips carry the animator, the bow arm aims, the
// bow and its nock point hold the projectiles.
constexpr const char* kNeededParts[] = {"body", "handLeft_rotate", "arrowParrent", "pointArchery"};

// Throws a RigFault naming the member and the rule; the caller names the file.
void parse(const json& d, RigLayout& r) {
    // The order below matters. Parts come first because most later sections name parts by id and
    // are checked against them, and ragdoll bodies come before the joints that connect them. The
    // first fault stops the parse and leaves r half filled, so callers must not use it after a
    // throw.
    object(d, "");
    r.rootScale = positive(d, "rootScale", "");
    r.sizeByKind.clear();
    if (const json* kinds = optional(d, "sizeByKind"))
        for (const auto& [kind, v] : object(*kinds, "sizeByKind").items()) {
            // The key "comment" is reserved for notes in the file's keyed sections: here, and in
            // the ragdoll bodies, the animations and each clip. Without the skip, a note would be
            // read as an entry and refused.
            if (kind == "comment") continue;
            const std::string where = "sizeByKind." + engine::quotedKey(kind);
            const float f = num(v, where);
            if (!(f > 0.f)) fail(where, "must be positive, got " + shown(v));
            r.sizeByKind[kind] = f;
        }
    // The presence test comes first because positive treats a missing member as a fault. An absent
    // or null bossScale means 1, no extra scaling.
    r.bossScale = optional(d, "bossScale") ? positive(d, "bossScale", "") : 1.f;

    r.parts.clear();
    const json& renderers = array(member(d, "renderers", ""), "renderers");
    for (size_t i = 0; i < renderers.size(); ++i) {
        const json& e = renderers[i];
        std::string where = at("renderers", i);
        RigLayout::Part p;
        // The id is read before anything else so that later messages can show it beside the index,
        // as in renderers[3] "hand", which is easier to find in a long list.
        p.id = text(e, "id", where);
        where += " " + engine::quoted(p.id, 40);
        // r.parts holds just the entries before this one, so the second use of an id is the one
        // reported. Ids must be unique because part returns the first match.
        if (r.part(p.id)) fail(where, "the id is used twice");
        p.name = textOr(e, "name", p.id, where);
        p.parent = text(e, "parent", where);
        p.image = textOr(e, "image", std::string(), where);
        checkPartImage(p.image, at(where, "image"));
        p.localPosition = vec2(e, "localPosition", where);
        p.localRotation = numOr(e, "localRotation", 0.f, where);
        p.sortingOrder = wholeOr(e, "sortingOrder", 0, where);
        if (const json* c = optional(e, "color")) p.color = color(*c, at(where, "color"));
        // A parent must be "root" or already in the list, and this part is not in it yet, so a
        // part cannot be its own parent and no cycle can form. That is what lets pathFromBody walk
        // up the parents and be sure to end. It also means that code going through parts in order
        // meets each parent before its children.
        if (p.parent != "root" && !r.part(p.parent))
            fail(where, "comes before its parent " + engine::quoted(p.parent, 60));
        r.parts.push_back(std::move(p));
    }
    // Checked once the list is complete, so these parts may stand anywhere in it that the parent
    // rule allows.
    for (const char* id : kNeededParts)
        if (!r.part(id)) fail("renderers", std::string("no part \"") + id + "\"");
    // Used for each later reference to a part, so a misspelt id fails at load with its place in
    // the file instead of as a null from part during play.
    auto known = [&r](const std::string& id, const std::string& where) {
        if (!r.part(id)) fail(where, "no renderer has the id " + engine::quoted(id, 60));
    };

    r.handLeftRest = num(member(d, "handLeft_rotate", ""), "restRotation", "handLeft_rotate");
    const json& bs = member(d, "bowstring", "");
    r.bowstringWidth = positive(bs, "width", "bowstring");
    r.bowstringColor = color(member(bs, "color", "bowstring"), "bowstring.color");
    r.bowstringOrder = wholeOr(bs, "sortingOrder", 0, "bowstring");
    r.rightHand = text(d, "rightHand", "");
    known(r.rightHand, "rightHand");
    r.rightHandFake = text(d, "rightHandFake", "");
    known(r.rightHandFake, "rightHandFake");
    r.baseHands = texts(member(member(d, "baseHands", ""), "entries", "baseHands"), "baseHands.entries");
    for (size_t i = 0; i < r.baseHands.size(); ++i) known(r.baseHands[i], at("baseHands.entries", i));
    r.rigids = texts(member(member(d, "rigids", ""), "entries", "rigids"), "rigids.entries");
    // Reported by index: a bad second entry is named "rigids.entries[1]".
    for (size_t i = 0; i < r.rigids.size(); ++i) known(r.rigids[i], at("rigids.entries", i));

    const json& ragdoll = member(d, "ragdoll", "");
    r.bodies.clear();
    for (const auto& [id, b] : object(member(ragdoll, "bodies", "ragdoll"), "ragdoll.bodies").items()) {
        if (id == "comment") continue;
        const std::string where = "ragdoll.bodies." + engine::quotedKey(id);
        // A body's key must also be a part id. Joints are checked against bodies, so their ends
        // are parts of the rig too.
        known(id, where);
        RigLayout::Box box;
        const json& shape = member(b, "box", where);
        box.center = vec2(shape, "center", at(where, "box"));
        box.size = vec2(shape, "size", at(where, "box"));
        // Both sides must be above zero: a box of [0.4, 0] is refused.
        if (!(box.size.x > 0.f && box.size.y > 0.f)) fail(at(where, "box.size"), "must be positive");
        box.mass = positive(b, "mass", where);
        r.bodies[id] = box;
    }
    r.joints.clear();
    const json& joints = array(member(ragdoll, "joints", "ragdoll"), "ragdoll.joints");
    for (size_t i = 0; i < joints.size(); ++i) {
        const std::string where = at("ragdoll.joints", i);
        RigLayout::Joint jt;
        jt.a = text(joints[i], "a", where);
        jt.b = text(joints[i], "b", where);
        // Looks in bodies, not in parts: an existing part without a ragdoll body cannot be
        // jointed.
        for (const std::string* id : {&jt.a, &jt.b})
            if (!r.bodies.count(*id)) fail(where, "no ragdoll body has the id " + engine::quoted(*id, 60));
        jt.anchorInA = vec2(joints[i], "anchorInA", where);
        // Without limits the optional stays empty, which differs from [0, 0], a joint that does
        // have limits.
        if (const json* l = optional(joints[i], "limits")) jt.limits = vec2(*l, at(where, "limits"));
        r.joints.push_back(jt);
    }
    r.hitZones.clear();
    const json& zones = array(member(d, "hitZones", ""), "hitZones");
    for (size_t i = 0; i < zones.size(); ++i) {
        const std::string where = at("hitZones", i);
        RigLayout::Zone zone;
        zone.bodyPart = text(zones[i], "bodyPart", where);
        // The match is exact and case-sensitive: "head" and "Other" are refused.
        if (zone.bodyPart != "Head" && zone.bodyPart != "Body" && zone.bodyPart != "Foot" &&
            zone.bodyPart != "other")
            fail(at(where, "bodyPart"), "expected \"Head\", \"Body\", \"Foot\" or \"other\", got " +
                                            engine::quoted(zone.bodyPart, 40));
        zone.object = text(zones[i], "object", where);
        known(zone.object, at(where, "object"));
        zone.center = vec2(zones[i], "center", where);
        zone.size = vec2(zones[i], "size", where);
        r.hitZones.push_back(zone);
    }
    const json& hp = member(d, "hpBar", "");
    r.hpBarPosition = vec2(hp, "localPosition", "hpBar");
    r.hpFrame = sprite(member(hp, "frame", "hpBar"), "hpBar.frame");
    r.hpFade = sprite(member(hp, "fade", "hpBar"), "hpBar.fade");
    r.hpFill = sprite(member(hp, "fill", "hpBar"), "hpBar.fill");
    const json& att = member(d, "attachments", "");
    r.attachmentScale = positive(att, "localScale", "attachments");
    const json& protect = member(att, "protect", "attachments");
    r.protect = sprite(protect, "attachments.protect");
    // protect is read twice: sprite takes its image and placement, and the radius comes from the
    // collider object nested in the same member.
    r.protectRadius = positive(member(protect, "collider", "attachments.protect"), "circleRadius",
                               "attachments.protect.collider");
    r.effectFire = sprite(member(att, "effect_fire", "attachments"), "attachments.effect_fire");
    r.effectFrezee = sprite(member(att, "effect_frezee", "attachments"), "attachments.effect_frezee");
    r.effHp = sprite(member(att, "eff_hp", "attachments"), "attachments.eff_hp");
    r.effectContinue = sprite(member(att, "effectContinue", "attachments"), "attachments.effectContinue");
    const json& pr = member(d, "projectiles", "");
    r.arrow = projectile(member(pr, "arrow", "projectiles"), "projectiles.arrow");
    r.spear = projectile(member(pr, "spear", "projectiles"), "projectiles.spear");
    r.axe = projectile(member(pr, "axe", "projectiles"), "projectiles.axe");
    const json& fx = member(pr, "effects", "projectiles");
    r.fireImage = spriteKey(fx, "fire", "projectiles.effects");
    r.iceImage = spriteKey(fx, "ice", "projectiles.effects");
    r.trailImages = texts(member(fx, "trails", "projectiles.effects"), "projectiles.effects.trails");
    // texts only proves that these are strings. Each one is wrapped in a JSON value again to pass
    // the sprite key check, which is run for its fault alone; the returned key is dropped.
    for (size_t i = 0; i < r.trailImages.size(); ++i)
        spriteKey(json(r.trailImages[i]), at("projectiles.effects.trails", i));

    // The drawn-back poses the combatant returns to before each shot or throw.
    const json& poses = member(d, "poses", "");
    r.arrowNock = vec2(poses, "arrowNock", "poses");
    // A list of parts, each posed by position, rotation or both.
    auto partPoses = [&](const char* key, std::vector<RigLayout::PartPose>& out) {
        const std::string name = std::string("poses.") + key;
        const json& list = array(member(poses, key, "poses"), name);
        out.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = at(name, i);
            RigLayout::PartPose pp;
            pp.id = text(list[i], "id", where);
            known(pp.id, at(where, "id"));
            // Position and rotation are filled only when the file gives them, so the optionals
            // tell "leave as it is" from "set to zero": a localRotation of 0 is a real pose value.
            if (const json* v = optional(list[i], "localPosition"))
                pp.localPosition = vec2(*v, at(where, "localPosition"));
            if (optional(list[i], "localRotation")) pp.localRotation = num(list[i], "localRotation", where);
            // An entry that sets nothing would have no effect, so it is reported as a mistake.
            if (!pp.localPosition && !pp.localRotation) fail(where, "poses neither position nor rotation");
            out.push_back(std::move(pp));
        }
    };
    partPoses("throwRest", r.throwRest);
    const json& held = member(poses, "throwHeld", "poses");
    // Unlike the entries of the part lists, the held weapon must give both its position and its
    // rotation.
    r.throwHeld.localPosition = vec2(held, "localPosition", "poses.throwHeld");
    r.throwHeld.localRotation = num(held, "localRotation", "poses.throwHeld");
    partPoses("enemyThrow", r.enemyThrow);

    r.animations.clear();
    for (const auto& [name, c] : object(member(d, "animations", ""), "animations").items()) {
        if (name == "comment") continue;
        const std::string where = "animations." + engine::quotedKey(name);
        RigLayout::Clip clip;
        // The object check also guards the loop over c.items() below, where the members of the
        // clip are taken as tracks.
        clip.length = positive(object(c, where), "length", where);
        if (const json* loop = optional(c, "loop")) {
            if (!loop->is_boolean()) fail(at(where, "loop"), "expected true or false, got " + shown(*loop));
            clip.loop = loop->get<bool>();
        }
        for (const auto& [key, keys] : c.items()) {
            // Any other member is taken as a track, so a misspelt "lenght" is reported as a badly
            // named track, after the missing length itself has been reported first.
            if (key == "length" || key == "loop" || key == "comment") continue;
            const std::string track = where + "." + engine::quotedKey(key);
            // Split at the last dot, so a part id may itself contain dots: "arm.left.rot" gives
            // the id "arm.left" and the property "rot". A key without a dot is refused.
            auto dot = key.rfind('.');
            if (dot == std::string::npos) fail(track, "a track is named \"<part id>.<x|y|rot>\"");
            RigLayout::Track t;
            t.id = key.substr(0, dot);
            t.prop = key.substr(dot + 1);
            known(t.id, track);
            if (t.prop != "x" && t.prop != "y" && t.prop != "rot") fail(track, "animates x, y or rot");
            // Each key is a [time, value] pair, so [0.25, 90] in a "rot" track means 90 at time
            // 0.25. The pairs are kept in file order.
            for (size_t k = 0; k < array(keys, track).size(); ++k)
                t.keys.push_back(vec2(keys[k], at(track, k)));
            clip.tracks.push_back(std::move(t));
        }
        r.animations[name] = std::move(clip);
    }
}

}  // namespace

// Linear search by id, null when there is none. The pointer refers into parts, so adding a part or
// replacing the layout can leave it dangling.
const RigLayout::Part* RigLayout::part(const std::string& id) const {
    for (const auto& p : parts)
        if (p.id == id) return &p;
    return nullptr;
}

std::string RigLayout::pathFromBody(const std::string& id) const {
    std::string path;
    // Climbs from the part towards the root and puts each name in front. For "head" under
    // "than_tren" under "body", path is first "head", then "than_tren/head", and the walk stops at
    // "body". The result is built from names although the climb goes by ids. "body" itself and an
    // unknown id both give "", and a part outside "body" gives its path from the top of the rig.
    for (const Part* p = part(id); p && p->id != "body"; p = part(p->parent))
        path = path.empty() ? p->name : p->name + "/" + path;
    return path;
}

std::string RigLayout::defaultPath() { return engine::assetRoot() + "/sprites/rig.json"; }

bool RigLayout::load(const std::string& path, RigLayout& out, std::string& error) {
    std::string text, why;
    // The size limit is passed to the read itself as well as to the JSON parser, because parseText
    // can also be called with text that came from elsewhere.
    if (!engine::readTextFile(path, kMaxBytes, text, why)) {
        error = path + ": cannot be read (" + why + ")";
        return false;
    }
    return parseText(text, path, out, error);
}

bool RigLayout::parseText(const std::string& text, const std::string& source, RigLayout& out,
                          std::string& error) {
    json file;
    std::string why;
    if (!engine::parseJson(text, file, why, {kMaxBytes, kMaxDepth})) {
        error = source + ": " + why;
        return false;
    }
    try {
        // Parsed into a local layout and moved out only after parse returns, so a fault halfway
        // leaves the caller's layout untouched.
        RigLayout r;
        parse(file, r);
        out = std::move(r);
        return true;
    } catch (const std::exception& e) {
        // A fault of ours names its member; a library one (nlohmann) says what it met.
        error = source + ": " + e.what();
        return false;
    }
}

namespace {
// The flag is separate from the layout because an empty layout is a valid state: get falls back to
// one when the default file fails.
struct Current {
    RigLayout layout;
    bool installed = false;
};
// Being a function-local static, it is built on the first call, so it does not depend on the
// initialisation order of other globals.
Current& current() {
    static Current c;
    return c;
}
}  // namespace

bool RigLayout::install(const std::string& path, std::string& error) {
    RigLayout r;
    if (!load(path, r, error)) return false;
    // The rig is replaced inside the same object. A reference obtained from get stays valid and
    // shows the new values, but Part pointers taken from the old rig do not survive.
    current().layout = std::move(r);
    current().installed = true;
    return true;
}

// Works on a throwaway layout, so checking a file never changes the current rig. The message is
// appended, which lets one list collect the faults of several files.
bool RigLayout::check(const std::string& path, std::vector<std::string>& errors) {
    RigLayout r;
    std::string error;
    if (load(path, r, error)) return true;
    errors.push_back(error);
    return false;
}

const RigLayout& RigLayout::get() {
    Current& c = current();
    if (!c.installed) {
        // The game installs the rig of its asset folder at start-up and stops on a bad one;
        // a tool or test that did not gets the game's own file.
        std::string error;
        if (!install(defaultPath(), error)) {
            engine::Log::error("{}", error);
            // Marking the empty rig as installed keeps later calls from reading the file and
            // logging the same error again. A later successful install still replaces it.
            c.installed = true;  // an empty rig, said once
        }
    }
    return c.layout;
}

}  // namespace game
