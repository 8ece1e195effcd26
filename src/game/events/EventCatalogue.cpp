/*
 * Describes the events of the stream in one constant table, then checks written events against it
 * and prints it as documentation. Each field array lists a name, a mask of accepted value kinds,
 * an explanation and, for an optional field, the condition under which it is written. kEvents ties
 * these arrays to event names and writers. check looks an event up through find and compares its
 * fields with the table, while markdown walks the same table, so the rules and the printed text
 * change together.
 */
#include "game/events/EventCatalogue.h"

#include <fmt/format.h>

#include <cstring>

namespace game {

namespace {

using C = EventCatalogue;
using F = EventCatalogue::Field;

// A mask of two kinds: the hero is named by text and an enemy by its number, so a target field has
// to accept either.
constexpr uint8_t kTarget = C::Text | C::Int;
constexpr const char* kTargetAbout = "who: \"hero\", or the enemy's `enemy` id";
// Used as a field's fourth value, its condition. Having one makes the field optional in check and
// adds the condition in brackets to its row in markdown.
constexpr const char* kWeaponShop = "in the weapon shop";

// The battle's controller.
constexpr F kWave[] = {{"index", C::Int, "the wave coming, from 0"},
                       {"progress", C::Float, "the level's progress bar, 0 to 1"},
                       {"waves", C::Int, "waves of the level"}};
// Backticks inside these explanations are copied unchanged into the markdown, where they mark code
// names.
constexpr F kSpawn[] = {{"enemy", C::Int, "the enemy's id in this battle"},
                        {"kind", C::Int, "its `EnemyName`"},
                        {"weapon", C::Int, "its `Weapons`"},
                        {"hp", C::Int, "hit points"},
                        {"dame", C::Int, "damage of its shots"},
                        {"rateHit", C::Int, "percent of its attacks aimed at the hero"},
                        {"minTime", C::Float, "shortest pause between two attacks, seconds"},
                        {"maxTime", C::Float, "longest pause between two attacks, seconds"},
                        {"superSkill", C::Int, "its `SuperSkillEnemies`"},
                        {"platformMoveType", C::Int, "how its platform moves (`PlatformMoveType`)"},
                        {"slot", C::Int, "the platform slot it stands on"},
                        {"isBoss", C::Bool, "a boss"}};
// Only balance is required. A pickup adds earned and the video adds doubled, so neither kind of
// coin event has to carry the other's field.
constexpr F kCoin[] = {{"balance", C::Int, "the battle's coins after it"},
                       {"earned", C::Int, "coins earned in this level so far", "for a pickup"},
                       {"doubled", C::Int, "coins the double-coin video added", "for the double-coin video"}};
constexpr F kSkill[] = {{"index", C::Int, "the skill: 0 shield, 1 heal, 2 fire, 3 freeze"},
                        {"price", C::Int, "coins paid"},
                        {"balance", C::Int, "the battle's coins after it"}};
constexpr F kWin[] = {{"level", C::Int, "the level won, from 1"},
                      {"coins", C::Int, "coins earned in it (as the result panel shows)"},
                      {"score", C::Int, "the score"}};
constexpr F kLose[] = {{"continues", C::Int, "continues watched in this attempt"},
                       {"coins", C::Int, "coins earned in it"},
                       {"score", C::Int, "the score"}};
constexpr F kSurvival[] = {{"seconds", C::Int, "how long the hero stood, over the whole attempt"},
                           {"kills", C::Int, "enemies that fell"},
                           {"best", C::Bool, "the best run yet"},
                           {"bestSeconds", C::Int, "the best run's seconds"},
                           {"bestKills", C::Int, "the best run's kills"}};
constexpr F kContinue[] = {{"enemies", C::Int, "enemies on the field"}};
// key and ok are required, while coin and missionNum depend on what was saved, so a save carrying
// only the first two also passes check.
constexpr F kSave[] = {{"key", C::Text, "the profile's store key"},
                       {"coin", C::Int, "the coins stored", "for a save of the coins"},
                       {"missionNum", C::Int, "the furthest level unlocked", "for a save of a won level"},
                       {"ok", C::Bool, "whether it was stored"}};
constexpr F kAdvert[] = {{"state", C::Text, "\"shown\" or \"closed\""},
                         {"kind", C::Text, "\"rewarded\" or \"interstitial\""}};
constexpr F kPause[] = {{"state", C::Text, "\"on\" or \"off\""}};

// The combatants.
constexpr F kShot[] = {{"by", kTarget, kTargetAbout},
                       {"weapon", C::Int, "`Weapons`"},
                       {"force", C::Float, "launch force"},
                       {"angle", C::Float, "aim angle, degrees from straight up"},
                       {"count", C::Int, "projectiles launched"},
                       {"skill", C::Int, "the `ArrowSkill` they carry"}};
// dame and damage are two separate fields: the first is what the projectile carries, the second
// what the target lost.
constexpr F kHit[] = {{"target", kTarget, kTargetAbout},
                      {"part", C::Text, "the body part struck: Head, Body, Foot or other"},
                      {"dame", C::Int, "the projectile's damage"},
                      {"damage", C::Int, "the damage taken"},
                      {"hp", C::Float, "hit points left"}};
constexpr F kHeal[] = {{"target", kTarget, kTargetAbout}, {"hp", C::Float, "hit points after"}};
// Shared by the freeze and shield events, so a field added here becomes part of both.
constexpr F kTimed[] = {{"target", kTarget, kTargetAbout}, {"time", C::Float, "seconds it lasts"}};
constexpr F kBurn[] = {{"target", kTarget, kTargetAbout},
                       {"damage", C::Int, "damage of the tick"},
                       {"hp", C::Float, "hit points left"}};
constexpr F kDeath[] = {{"target", kTarget, kTargetAbout},
                        {"part", C::Text, "the body part of the last blow"},
                        {"coins", C::Int, "coins dropped"}};

// The shops. A purchase's `ok` is its save's: false means nothing was paid or bought, and the
// balances are those that stay.
constexpr const char* kOk = "whether it was stored; false: nothing was paid or changed";
constexpr F kPurchase[] = {{"shop", C::Text, "\"hero\" or \"weapon\""},
                           {"kind", C::Text, "\"bow\", \"axe\" or \"spear\"", kWeaponShop},
                           {"id", C::Int, "the hero's or weapon's id"},
                           {"currency", C::Text, "\"coin\" or \"gem\""},
                           {"paid", C::Int, "the price"},
                           {"coin", C::Int, "coins after it"},
                           {"gem", C::Int, "gems after it"},
                           {"ok", C::Bool, kOk}};
// kind and stat belong to different shops, so an upgrade carries eight of these nine fields: a
// hero's has stat but no kind, a weapon's has kind but no stat.
constexpr F kUpgrade[] = {{"shop", C::Text, "\"hero\" or \"weapon\""},
                          {"kind", C::Text, "\"bow\", \"axe\" or \"spear\"", kWeaponShop},
                          {"id", C::Int, "the hero's or weapon's id"},
                          {"stat", C::Text, "\"damage\" or \"hp\"", "in the hero shop"},
                          {"level", C::Int, "the level it reaches"},
                          {"paid", C::Int, "coins paid"},
                          {"coin", C::Int, "coins after it"},
                          {"gem", C::Int, "gems after it"},
                          {"ok", C::Bool, kOk}};
constexpr F kExchange[] = {{"gems", C::Int, "gems given"},
                           {"coins", C::Int, "coins got for them"},
                           {"coin", C::Int, "coins after it"},
                           {"gem", C::Int, "gems after it"},
                           {"ok", C::Bool, kOk}};
constexpr F kEquip[] = {{"shop", C::Text, "\"hero\" or \"weapon\""},
                        {"kind", C::Text, "\"bow\", \"axe\" or \"spear\"", kWeaponShop},
                        {"id", C::Int, "the hero's or weapon's id"}};

// The rewards.
constexpr F kGift[] = {{"source", C::Text, "\"daily\", \"spin\", \"achievement\", \"reward\" or \"ladder\""},
                       {"resumed", C::Bool, "a spin left unfinished, paid", "for a spin paid at start-up"},
                       {"coins", C::Int, "coins given"},
                       {"gems", C::Int, "gems given"},
                       {"coin", C::Int, "coins after it"},
                       {"gem", C::Int, "gems after it"}};
constexpr F kStake[] = {{"source", C::Text, "\"spin\""},
                        {"coins", C::Int, "coins staked"},
                        {"coin", C::Int, "coins after it"},
                        {"gem", C::Int, "gems after it"}};
constexpr F kVideo[] = {
    {"placement", C::Text,
     "what it was for: \"daily_gift\", \"spin\", \"spin_video\", \"ladder\" or \"reward_x4\""},
    {"result", C::Text, "\"success\", \"closed\" or \"fail\" (none ready)"}};
constexpr F kRate[] = {{"result", C::Text, "\"opened\" or \"fail\""}};

// The app.
constexpr const char* kBattleScene = "for the battle scene";
// Only name is required; the battle scene adds the other four, which describe the mode and the
// equipment in use.
constexpr F kScene[] = {{"name", C::Text, "the scene"},
                        {"mode", C::Int, "the `GameMode` played", kBattleScene},
                        {"hero", C::Int, "the equipped hero", kBattleScene},
                        {"weaponKind", C::Int, "the equipped weapon's `Weapons`", kBattleScene},
                        {"weapon", C::Int, "the equipped weapon's id", kBattleScene}};

// Writer names, which markdown also prints in its section headings.
constexpr const char* kBattle = "battle";
constexpr const char* kActors = "combatants";
constexpr const char* kShops = "shops";
constexpr const char* kRewards = "rewards";

// The order matters to markdown, which starts a new section whenever the writer differs from the
// previous entry's. Keep the events of one writer together, or its heading is printed more than
// once. Names must be unique, because find returns the first match.
constexpr C::Event kEvents[] = {
    {"scene", "app", "a scene is built", kScene},
    {"wave", kBattle, "an adventure wave comes", kWave},
    {"spawn", kBattle, "an enemy takes its platform", kSpawn},
    {"coin", kBattle, "the battle's coins grow", kCoin},
    {"skill", kBattle, "a skill bought in the battle", kSkill},
    {"win", kBattle, "a level won, when its result panel shows", kWin},
    {"lose", kBattle, "the hero fell", kLose},
    {"survival", kBattle,
     "the survival run so far, as the hero falls (after `lose`); after a continue the attempt goes on and "
     "its next fall writes it again",
     kSurvival},
    {"continue", kBattle, "the one continue of an attempt", kContinue},
    {"save", kBattle, "the battle stores the profile", kSave},
    {"advert", kBattle, "an advert over the battle", kAdvert},
    {"pause", kBattle, "the battle paused or resumed", kPause},
    {"shot", kActors, "a release", kShot},
    {"hit", kActors, "a blow landed", kHit},
    {"heal", kActors, "a combatant healed", kHeal},
    {"freeze", kActors, "an enemy frozen", kTimed},
    {"shield", kActors, "a shield raised", kTimed},
    {"burn", kActors, "a burn's tick", kBurn},
    {"death", kActors, "a combatant fell", kDeath},
    {"purchase", kShops, "a hero or weapon bought", kPurchase},
    {"upgrade", kShops, "a level bought for a hero's damage or hit points, or a weapon", kUpgrade},
    {"exchange", kShops, "gems turned into coins", kExchange},
    {"equip", kShops, "a hero or weapon equipped", kEquip},
    {"gift", kRewards, "coins or gems given", kGift},
    {"stake", kRewards, "the wheel's stake paid", kStake},
    {"video", kRewards, "a rewarded video asked for", kVideo},
    {"rate", kRewards, "the rating prompt answered", kRate},
};

// These words appear both in check's messages and in the kind column of the markdown. They differ
// from the enumerator names for Float, which reads "number", and String, which reads "text".
const char* kindName(EventValue::Kind k) {
    switch (k) {
        case EventValue::Kind::Int:
            return "int";
        case EventValue::Kind::Float:
            return "number";
        case EventValue::Kind::String:
            return "text";
        case EventValue::Kind::Bool:
            return "bool";
    }
    // Reached only by a value outside the four cases above.
    return "?";
}

// Spells out a mask by testing the bit at each kind's enumerator value, so the mask constants have
// to use the same bit positions.
std::string kindsName(uint8_t kinds) {
    std::string out;
    // The list fixes the order of the words whatever order the mask was written in: kTarget,
    // written as Text | Int, reads "int or text".
    for (auto k :
         {EventValue::Kind::Int, EventValue::Kind::Float, EventValue::Kind::String, EventValue::Kind::Bool})
        if (kinds & (1 << int(k))) out += (out.empty() ? "" : " or ") + std::string(kindName(k));
    return out;
}

}  // namespace

// The span views a constant with static storage, so it and the entries it leads to stay valid for
// the whole run.
std::span<const EventCatalogue::Event> EventCatalogue::all() { return kEvents; }

// A linear, case-sensitive search by content. The result points into the table and must not be
// freed.
const EventCatalogue::Event* EventCatalogue::find(std::string_view name) {
    for (const Event& e : kEvents)
        if (name == e.name) return &e;
    return nullptr;
}

// Returns the first problem found as a message, or an empty string when the event fits. Fields may
// come in any order. Unknown names, duplicates and wrong kinds are found in the first loop, so
// they are reported before a missing field is.
std::string EventCatalogue::check(std::string_view name, std::span<const EventField> fields) {
    const Event* e = find(name);
    if (!e) return fmt::format("\"{}\" is not an event of the catalogue", name);
    // Bit i stands for the event's field i, which limits an event to 64 fields. The longest here,
    // spawn, has 12 and uses bits 0 to 11.
    uint64_t seen = 0;
    static_assert(sizeof(seen) * 8 >= 32, "room for every field of an event");
    for (const EventField& given : fields) {
        // strcmp must not be given a null pointer. A null name becomes an empty one, which matches
        // no field and is reported as unknown.
        const char* fname = given.name ? given.name : "";
        // After the search i is the field's position in the table, or the table's size when
        // nothing matched. The same i then picks the bit in seen and the accepted kinds.
        size_t i = 0;
        while (i < e->fields.size() && std::strcmp(e->fields[i].name, fname) != 0) ++i;
        if (i == e->fields.size()) return fmt::format("\"{}\" has no field \"{}\"", name, fname);
        // Tested before the bit is set, since afterwards the first use of a field would already
        // look like a second one.
        if (seen & (uint64_t(1) << i)) return fmt::format("\"{}\" has field \"{}\" twice", name, fname);
        seen |= uint64_t(1) << i;
        // The kind is matched by its bit, with no conversion of the value. A Bool given as the
        // target of a hit yields: "hit" field "target" is bool, not int or text.
        if (!(e->fields[i].kinds & (1 << int(given.value.kind))))
            return fmt::format("\"{}\" field \"{}\" is {}, not {}", name, fname, kindName(given.value.kind),
                               kindsName(e->fields[i].kinds));
    }
    // Only fields without a condition are demanded. The condition is text for the reader and is
    // not evaluated: a purchase without kind passes whatever its shop says, while one without paid
    // is reported as missing it.
    for (size_t i = 0; i < e->fields.size(); ++i)
        if (!e->fields[i].when && !(seen & (uint64_t(1) << i)))
            return fmt::format("\"{}\" misses field \"{}\"", name, e->fields[i].name);
    return {};
}

// Builds the whole text in table order: a heading for each run of events with the same writer,
// then for each event its description and a table of its fields.
std::string EventCatalogue::markdown() {
    std::string out;
    // Starts as an empty name, which no event has as its writer, so the first event also gets a
    // heading.
    const char* writer = "";
    for (const Event& e : kEvents) {
        // Compares the text and not the pointers, since equal literals need not share an address.
        if (std::strcmp(writer, e.writer) != 0) {
            writer = e.writer;
            out += fmt::format("\n### Written by the {}\n", writer);
        }
        // The format adds the full stop after the description, so the texts in kEvents end without
        // one. The blank line before the header row separates the table from that sentence.
        out += fmt::format("\n`{}`: {}.\n\n| field | kind | what |\n|---|---|---|\n", e.name, e.about);
        // A condition follows the explanation in brackets, so the coin event's earned field ends
        // in "coins earned in this level so far (for a pickup)". A vertical bar inside an
        // explanation would split the table cell, as nothing is escaped here.
        for (const Field& f : e.fields)
            out += fmt::format("| `{}` | {} | {}{} |\n", f.name, kindsName(f.kinds), f.about,
                               f.when ? fmt::format(" ({})", f.when) : std::string());
    }
    return out;
}

}  // namespace game
