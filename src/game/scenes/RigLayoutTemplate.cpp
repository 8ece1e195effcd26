#include "game/scenes/RigLayoutTemplate.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core.h"
#include "engine/platform.h"

namespace game {

using nlohmann::json;

namespace {

// The layout the game ships with (assets/sprites/rig.json without its comments), used when the
// file cannot be read.
constexpr const char* kBuiltInRig = R"RIG(
{"units":"rig units (1 rig unit = rootScale world units)","ppu":50,"rootScale":0.3,"heightRig":7.4,
"heightWorld":2.22,"sizeByKind":{"enemy_boneGolem":1.15,"enemy_devilVolcano":1.05},"bossScale":1.25,"renderers":[{"id":"body",
"name":"body","parent":"root","image":"thanDuoi","localPosition":[0.0,3.0],"localRotation":0.0,"sortingOrder":8},
{"id":"than_tren","name":"than_tren","parent":"body","image":"thanTren","localPosition":[0.0,0.0],
"localRotation":0.0,"sortingOrder":7},{"id":"head","name":"head","parent":"than_tren","image":"dau",
"localPosition":[0.05,2.62],"localRotation":0.0,"sortingOrder":12},{"id":"vatAo","name":"vatAo",
"parent":"than_tren","image":"vatAo","localPosition":[-0.3,2.3],"localRotation":0.0,"sortingOrder":0},
{"id":"handLeft_rotate","parent":"than_tren","localPosition":[-0.18,2.55],"localRotation":28.0},
{"id":"left-hand","name":"left-hand","parent":"handLeft_rotate","image":"bapTayTrai","localPosition":[0.0,
0.0],"localRotation":0.0,"sortingOrder":9,"color":[0.9,0.9,0.92,1]},{"id":"hand","name":"hand","parent":"left-hand",
"image":"tay","localPosition":[0.0,-1.15],"localRotation":0.0,"sortingOrder":11},{"id":"arrowParrent",
"parent":"handLeft_rotate","localPosition":[0.0,-2.34],"localRotation":-84.8},{"id":"bow","parent":"arrowParrent",
"image":"weapons/bow_<id>","localPosition":[0.0,0.0],"localRotation":0.0,"sortingOrder":10},{"id":"pointArchery",
"parent":"arrowParrent","localPosition":[-0.36,0.0],"localRotation":0.0},{"id":"right-hand","name":"right-hand",
"parent":"than_tren","image":"bapTay","localPosition":[-0.38,2.5],"localRotation":-12.0,"sortingOrder":13},
{"id":"right-hand-2","name":"right-hand-2","parent":"right-hand","image":"tay","localPosition":[0.0,
-1.15],"localRotation":35.0,"sortingOrder":14},{"id":"khopNoi","name":"khopNoi","parent":"than_tren",
"image":"khopNoi","localPosition":[-0.38,2.5],"localRotation":0.0,"sortingOrder":15},{"id":"tayFake",
"name":"tayFake","parent":"than_tren","image":"tayFake","localPosition":[-0.2,2.0],"localRotation":90.0,
"sortingOrder":14},{"id":"Left-Foot","name":"Left-Foot","parent":"body","image":"dui","localPosition":[-0.2,
-0.1],"localRotation":-7.0,"sortingOrder":3,"color":[0.82,0.82,0.86,1]},{"id":"foot_back","name":"foot",
"parent":"Left-Foot","image":"chan","localPosition":[0.0,-1.45],"localRotation":3.0,"sortingOrder":1,
"color":[0.82,0.82,0.86,1]},{"id":"ban_chan_back","name":"ban_chan","parent":"foot_back","image":"banChan",
"localPosition":[0.0,-1.25],"localRotation":4.0,"sortingOrder":2,"color":[0.82,0.82,0.86,1]},{"id":"Right-Foot",
"name":"Right-Foot","parent":"body","image":"dui","localPosition":[0.2,-0.1],"localRotation":9.0,
"sortingOrder":6},{"id":"foot_front","name":"foot","parent":"Right-Foot","image":"chan","localPosition":[0.0,
-1.45],"localRotation":-4.0,"sortingOrder":4},{"id":"ban_chan_front","name":"ban_chan","parent":"foot_front",
"image":"banChan","localPosition":[0.0,-1.25],"localRotation":-5.0,"sortingOrder":5}],"handLeft_rotate":{"parent":"than_tren",
"localPosition":[-0.18,2.55],"restRotation":28.0},"arrowParrent":{"parent":"handLeft_rotate","localPosition":[0.0,
-2.34],"localRotation":-84.8},"bow":{"parent":"arrowParrent","localPosition":[0,0],"localRotation":0,
"sortingOrder":10,"images":["weapons/bow_0","weapons/bow_1","weapons/bow_2","weapons/bow_3","weapons/bow_4"]},
"bowstring":{"parent":"arrowParrent","points_idle":[[-0.35,1.35],[-0.35,0],[-0.35,-1.35]],"width":0.05,
"color":[0.96,0.93,0.85,1],"sortingOrder":10},"pointArchery":{"parent":"arrowParrent","localPosition":[-0.36,
0]},"rightHand":"right-hand","rightHandFake":"tayFake","baseHands":{"entries":["left-hand","right-hand-2",
"right-hand","hand"]},"rigids":{"entries":["Right-Foot","head","than_tren","Left-Foot","left-hand",
"right-hand"]},"ragdoll":{"bodies":{"body":{"box":{"center":[0,0],"size":[1.25,0.9]},"mass":1.0},
"than_tren":{"box":{"center":[0,1.3],"size":[1.35,2.7]},"mass":1.2},"head":{"box":{"center":[0.12,
0.98],"size":[1.7,1.7]},"mass":0.5},"Left-Foot":{"box":{"center":[0,-1.42],"size":[0.6,2.85]},"mass":0.5},
"Right-Foot":{"box":{"center":[0,-1.42],"size":[0.6,2.85]},"mass":0.5},"left-hand":{"box":{"center":[0,
-1.17],"size":[0.45,2.34]},"mass":0.3},"right-hand":{"box":{"center":[0,-0.9],"size":[0.45,1.8]},
"mass":0.3}},"joints":[{"a":"body","b":"than_tren","anchorInA":[0,0.1],"limits":[-35,45]},{"a":"than_tren",
"b":"head","anchorInA":[0.05,2.62],"limits":[-40,40]},{"a":"body","b":"Left-Foot","anchorInA":[-0.2,
-0.1],"limits":[-70,90]},{"a":"body","b":"Right-Foot","anchorInA":[0.2,-0.1],"limits":[-70,90]},
{"a":"than_tren","b":"left-hand","anchorInA":[-0.18,2.55],"limits":null},{"a":"than_tren","b":"right-hand",
"anchorInA":[-0.38,2.5],"limits":null}]},"hitZones":[{"bodyPart":"Head","object":"head","center":[0.12,
0.98],"size":[1.7,1.7],"centerInRoot":[0.17,6.6]},{"bodyPart":"Body","object":"than_tren","center":[0,
1.3],"size":[1.35,2.7],"centerInRoot":[0,4.3]},{"bodyPart":"Body","object":"body","center":[0,0],
"size":[1.25,0.9],"centerInRoot":[0,3.0]},{"bodyPart":"Foot","object":"Left-Foot","center":[0,-1.42],
"size":[0.6,2.85],"centerInRoot":[-0.37,1.5]},{"bodyPart":"Foot","object":"Right-Foot","center":[0,
-1.42],"size":[0.6,2.85],"centerInRoot":[0.42,1.5]}],"hpBar":{"parent":"root","localPosition":[0,
8.1],"frame":{"image":"ui/hp_frame","localPosition":[0,0],"sortingOrder":20},"fade":{"image":"ui/hp_fill_red",
"localPosition":[-1.5,0],"sortingOrder":21},"fill":{"image":"ui/hp_fill_green","localPosition":[-1.5,
0],"sortingOrder":22}},"attachments":{"localScale":3.3333,"protect":{"image":"fx/shield","localPosition":[0.3,
3.9],"collider":{"circleRadius":4.6}},"effect_fire":{"image":"fx/fire","localPosition":[0.1,3.2]},
"effect_frezee":{"image":"fx/freeze","localPosition":[0.1,0.0]},"eff_hp":{"image":"fx/healing"},
"effectContinue":{"image":"fx/revival","localPosition":[0,3.7]}},"projectiles":{"arrow":{"images":["weapons/arrow_0",
"weapons/arrow_1","weapons/arrow_2","weapons/arrow_3","weapons/arrow_4"],"nock":[0.2,0],"arrowHead":[2.65,
0],"collider":{"offset":[2.24,0],"size":[0.7,0.15]},"centerOfMass":[1.6,0],"trail":{"localPosition":[0.3,
0]},"fireEff":[2.65,0],"iceEff":[2.65,0]},"spear":{"images":["weapons/spear_0","weapons/spear_1",
"weapons/spear_2"],"arrowHead":[2.65,0],"butt":[-1.9,0],"collider":{"offset":[2.24,0],"size":[0.7,
0.15]},"centerOfMass":[0.5,0],"trail":{"localPosition":[-1.47,0]},"fireEff":[2.65,0],"iceEff":[2.65,
0]},"axe":{"images":["weapons/axe_0","weapons/axe_1","weapons/axe_2"],"arrowHead":[1.0,0],"collider":{"offset":[0,
0.7],"size":[0.7,0.3]},"centerOfMass":[0,0.45],"animFake":{"localPosition":[0,0],"spinDegreesPerSecond":-900},
"fireEff":[-0.5,0.4],"iceEff":[-0.5,0.4]},"effects":{"fire":"fx/arrow_fire","ice":"fx/arrow_ice",
"trails":["fx/trail_0","fx/trail_1","fx/trail_2","fx/trail_3"]}},"animations":{"Idle":{"loop":true,
"length":1.2,"body.y":[[0,3.0],[0.6,2.95],[1.2,3.0]],"than_tren.rot":[[0,0],[0.6,1.5],[1.2,0]],"head.rot":[[0,
0],[0.6,-2],[1.2,0]],"right-hand.rot":[[0,-12],[0.6,-9],[1.2,-12]]},"startGame":{"length":0.5,"body.y":[[0,
2.6],[0.15,2.8],[0.5,3.0]]},"hitHead":{"length":0.3,"head.rot":[[0,0],[0.08,18],[0.3,0]],"than_tren.rot":[[0,
0],[0.08,5],[0.3,0]]},"hitBody":{"length":0.3,"than_tren.rot":[[0,0],[0.08,10],[0.3,0]]},"hitFoot":{"length":0.3,
"body.y":[[0,3.0],[0.08,2.85],[0.3,3.0]]},"HP+":{"length":0.5,"body.y":[[0,3.0],[0.2,3.15],[0.5,
3.0]]},"darting":{"length":0.3,"than_tren.rot":[[0,0],[0.3,6]]}}}
)RIG";

// A value of the file for a message: cut, and safe to print.
std::string shown(const json& j) { return engine::quoted(j.dump(), 60); }

// Numbers are checked before they become floats or ints: a value past what they hold would be
// undefined, and no layout needs more than a million rig units, degrees or seconds.
constexpr double kMaxMagnitude = 1.0e6;

float num(const json& j) {
    if (!j.is_number()) throw std::runtime_error("expected a number, got " + shown(j));
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude)
        throw std::runtime_error("number out of range: " + shown(j));
    return float(d);
}

int whole(const json& j) {
    const float f = num(j);
    if (f != std::trunc(f)) throw std::runtime_error("expected a whole number, got " + shown(j));
    return int(f);
}

float numOr(const json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : num(*it);
}

int wholeOr(const json& obj, const char* key, int fallback) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : whole(*it);
}

engine::Vec2 vec2(const json& j) {
    if (!j.is_array() || j.size() < 2) throw std::runtime_error("expected [x, y], got " + shown(j));
    return {num(j.at(0)), num(j.at(1))};
}

engine::Color color(const json& j) {
    if (!j.is_array() || j.size() < 3) throw std::runtime_error("expected [r, g, b, a], got " + shown(j));
    return {num(j.at(0)), num(j.at(1)), num(j.at(2)), j.size() > 3 ? num(j.at(3)) : 1.f};
}

RigLayout::Sprite sprite(const json& j) {
    RigLayout::Sprite s;
    s.image = j.value("image", std::string());
    if (j.contains("localPosition")) s.localPosition = vec2(j.at("localPosition"));
    s.sortingOrder = wholeOr(j, "sortingOrder", 0);
    return s;
}

RigLayout::Projectile projectile(const json& j) {
    RigLayout::Projectile p;
    p.arrowHead = vec2(j.at("arrowHead"));
    p.colliderOffset = vec2(j.at("collider").at("offset"));
    p.colliderSize = vec2(j.at("collider").at("size"));
    if (j.contains("trail")) p.trail = vec2(j.at("trail").at("localPosition"));
    if (j.contains("fireEff")) p.effects = vec2(j.at("fireEff"));
    if (j.contains("animFake")) p.spinDegreesPerSecond = numOr(j.at("animFake"), "spinDegreesPerSecond", 0.f);
    return p;
}

// Throws on a field of the wrong type or a missing required one; the caller names the file.
void parse(const json& d, RigLayout& r) {
    r.rootScale = num(d.at("rootScale"));
    if (!(r.rootScale > 0.f)) throw std::runtime_error("rootScale must be positive");
    r.sizeByKind.clear();
    if (d.contains("sizeByKind"))
        for (const auto& [kind, v] : d.at("sizeByKind").items())
            if (v.is_number()) {
                const float f = num(v);
                if (!(f > 0.f)) throw std::runtime_error("sizeByKind." + engine::quotedKey(kind) + " must be positive");
                r.sizeByKind[kind] = f;
            }
    r.bossScale = numOr(d, "bossScale", 1.f);
    if (!(r.bossScale > 0.f)) throw std::runtime_error("bossScale must be positive");
    r.parts.clear();
    for (const auto& e : d.at("renderers")) {
        RigLayout::Part p;
        p.id = e.at("id").get<std::string>();
        p.name = e.value("name", p.id);
        p.parent = e.at("parent").get<std::string>();
        p.image = e.value("image", std::string());
        p.localPosition = vec2(e.at("localPosition"));
        p.localRotation = numOr(e, "localRotation", 0.f);
        p.sortingOrder = wholeOr(e, "sortingOrder", 0);
        if (e.contains("color")) p.color = color(e.at("color"));
        if (p.parent != "root" && !r.part(p.parent))
            throw std::runtime_error("renderer " + engine::quoted(p.id, 60) + " comes before its parent " +
                                     engine::quoted(p.parent, 60));
        r.parts.push_back(std::move(p));
    }
    r.handLeftRest = numOr(d.at("handLeft_rotate"), "restRotation", 28.f);
    const auto& bs = d.at("bowstring");
    r.bowstringWidth = numOr(bs, "width", 0.05f);
    if (bs.contains("color")) r.bowstringColor = color(bs.at("color"));
    r.bowstringOrder = wholeOr(bs, "sortingOrder", 10);
    r.rightHand = d.value("rightHand", r.rightHand);
    r.rightHandFake = d.value("rightHandFake", r.rightHandFake);
    r.baseHands = d.at("baseHands").at("entries").get<std::vector<std::string>>();
    r.rigids = d.at("rigids").at("entries").get<std::vector<std::string>>();
    r.bodies.clear();
    for (const auto& [id, b] : d.at("ragdoll").at("bodies").items()) {
        RigLayout::Box box;
        box.center = vec2(b.at("box").at("center"));
        box.size = vec2(b.at("box").at("size"));
        box.mass = numOr(b, "mass", 1.f);
        r.bodies[id] = box;
    }
    r.joints.clear();
    for (const auto& j : d.at("ragdoll").at("joints")) {
        RigLayout::Joint jt;
        jt.a = j.at("a").get<std::string>();
        jt.b = j.at("b").get<std::string>();
        jt.anchorInA = vec2(j.at("anchorInA"));
        if (j.contains("limits") && !j.at("limits").is_null()) jt.limits = vec2(j.at("limits"));
        r.joints.push_back(jt);
    }
    r.hitZones.clear();
    for (const auto& z : d.at("hitZones")) {
        RigLayout::Zone zone;
        zone.bodyPart = z.at("bodyPart").get<std::string>();
        zone.object = z.at("object").get<std::string>();
        zone.center = vec2(z.at("center"));
        zone.size = vec2(z.at("size"));
        r.hitZones.push_back(zone);
    }
    const auto& hp = d.at("hpBar");
    r.hpBarPosition = vec2(hp.at("localPosition"));
    r.hpFrame = sprite(hp.at("frame"));
    r.hpFade = sprite(hp.at("fade"));
    r.hpFill = sprite(hp.at("fill"));
    const auto& at = d.at("attachments");
    r.attachmentScale = numOr(at, "localScale", 1.f / r.rootScale);
    r.protect = sprite(at.at("protect"));
    r.protectRadius = numOr(at.at("protect").at("collider"), "circleRadius", 4.6f);
    r.effectFire = sprite(at.at("effect_fire"));
    r.effectFrezee = sprite(at.at("effect_frezee"));
    r.effHp = sprite(at.at("eff_hp"));
    r.effectContinue = sprite(at.at("effectContinue"));
    const auto& pr = d.at("projectiles");
    r.arrow = projectile(pr.at("arrow"));
    r.spear = projectile(pr.at("spear"));
    r.axe = projectile(pr.at("axe"));
    const auto& fx = pr.at("effects");
    r.fireImage = fx.value("fire", r.fireImage);
    r.iceImage = fx.value("ice", r.iceImage);
    r.trailImages = fx.at("trails").get<std::vector<std::string>>();
    r.animations.clear();
    for (const auto& [name, c] : d.at("animations").items()) {
        if (!c.is_object()) continue;
        RigLayout::Clip clip;
        clip.length = numOr(c, "length", 0.5f);
        clip.loop = c.value("loop", false);
        for (const auto& [key, keys] : c.items()) {
            auto dot = key.rfind('.');
            if (dot == std::string::npos || !keys.is_array()) continue;
            RigLayout::Track t;
            t.id = key.substr(0, dot);
            t.prop = key.substr(dot + 1);
            for (const auto& k : keys) t.keys.push_back(vec2(k));
            clip.tracks.push_back(std::move(t));
        }
        r.animations[name] = std::move(clip);
    }
}

}  // namespace

const RigLayout::Part* RigLayout::part(const std::string& id) const {
    for (const auto& p : parts)
        if (p.id == id) return &p;
    return nullptr;
}

std::string RigLayout::pathFromBody(const std::string& id) const {
    std::string path;
    for (const Part* p = part(id); p && p->id != "body"; p = part(p->parent))
        path = path.empty() ? p->name : p->name + "/" + path;
    return path;
}

namespace {
const json& builtInJson() {
    static const json j = json::parse(kBuiltInRig);
    return j;
}
}  // namespace

RigLayout RigLayout::builtIn() {
    static const RigLayout layout = [] {
        RigLayout r;
        parse(builtInJson(), r);
        return r;
    }();
    return layout;
}

std::string RigLayout::defaultPath() { return std::string(BOWDUEL_ASSET_DIR) + "/sprites/rig.json"; }

bool RigLayout::load(const std::string& path, RigLayout& out, std::string& error) {
    std::string text, why;
    if (!engine::readTextFile(path, kMaxBytes, text, why)) {
        error = path + ": cannot be read (" + why + "); using the built-in character layout";
        out = builtIn();
        return false;
    }
    return parseText(text, path, out, error);
}

bool RigLayout::parseText(const std::string& text, const std::string& source, RigLayout& out,
                          std::string& error) {
    json file;
    std::string why;
    if (!engine::parseJson(text, file, why, {kMaxBytes, kMaxDepth}) || !file.is_object()) {
        error = source + ": " + (why.empty() ? std::string("the top level is not an object") : why) +
                "; using the built-in character layout";
        out = builtIn();
        return false;
    }
    try {
        // Fields the file lacks keep the built-in values.
        json base = builtInJson();
        base.merge_patch(file);
        RigLayout r;
        parse(base, r);
        out = std::move(r);
        return true;
    } catch (const std::exception& e) {
        error = source + ": " + e.what() + "; using the built-in character layout";
        out = builtIn();
        return false;
    }
}

const RigLayout& RigLayout::get() {
    static const RigLayout layout = [] {
        RigLayout r;
        std::string error;
        if (!load(defaultPath(), r, error)) engine::Log::error("{}", error);
        return r;
    }();
    return layout;
}

}  // namespace game
