#pragma once
// What a projectile meets, and the one table of what it does there.
#include <cstdint>

namespace engine {
class Collider2D;
}  // namespace engine

namespace game {

class Arrow;

// What a projectile can meet on the field.
enum class Struck : uint8_t {
    nothing,        // anything else (a coin, the DeadLine, another projectile): no contact
    hitZone,        // a combatant's body part
    wood,           // the wooden post, the swing's log
    saw,            // a saw blade
    rope,           // the rope: the projectile goes through and sets it swinging
    heroShield,     // the hero's paid shield
    enemyShield,    // an enemy's shield
    heroPlatform,   // the platform the hero stands on
    enemyPlatform,  // an enemy's platform
};

// Whose the thing met is. A projectile passes whatever belongs to the side that shot it.
enum class Side : uint8_t { none, hero, enemies };

// What the projectile does at what it met.
enum class Strike : uint8_t {
    pass,          // flies on
    hurt,          // sticks into the body part and hurts its combatant
    stick,         // sticks into it and fades
    deflect,       // tumbles back and fades
    deflectMetal,  // tumbles back with a ring of metal
};

struct ContactRule {
    Struck kind;
    Side owner;  // for a hit zone, its combatant's side (given by the zone)
    Strike strike;
};

// The table, in the order of Struck.
inline constexpr ContactRule kContactRules[] = {
    {Struck::nothing, Side::none, Strike::pass},
    {Struck::hitZone, Side::none, Strike::hurt},
    {Struck::wood, Side::none, Strike::stick},
    {Struck::saw, Side::none, Strike::deflectMetal},
    {Struck::rope, Side::none, Strike::pass},
    {Struck::heroShield, Side::hero, Strike::deflect},
    {Struck::enemyShield, Side::enemies, Strike::deflect},
    {Struck::heroPlatform, Side::hero, Strike::stick},
    {Struck::enemyPlatform, Side::enemies, Strike::stick},
};

// What a flying projectile of `fromHero`'s side does at a thing of `kind` owned by `owner`: the
// one place the rule "may this projectile hurt or stop at this" lives.
constexpr Strike strikeOf(Struck kind, Side owner, bool fromHero) {
    const ContactRule& r = kContactRules[static_cast<uint8_t>(kind)];
    if (owner == Side::none) owner = r.owner;
    if (owner == (fromHero ? Side::hero : Side::enemies)) return Strike::pass;
    return r.strike;
}

// A thing a projectile meets that answers for itself: what it is, whose, and its own reaction
// to the touch (a sound, a push). The obstacles and the platforms are such things; the shields
// and the saw are known by their tags; a hit zone (BoxTrigger) is read as the data it carries.
class ProjectileTarget {
  public:
    virtual Struck struckKind() const = 0;
    virtual Side owner() const { return Side::none; }
    // Any projectile touching it, in flight or not (it did so before it stopped).
    virtual void struckBy(const Arrow&) {}

  protected:
    ~ProjectileTarget() = default;
};

// What the other collider of a projectile's contact is: its ProjectileTarget if it has one, else
// what its tag says.
struct Contact {
    Struck kind = Struck::nothing;
    Side owner = Side::none;
    ProjectileTarget* target = nullptr;
};
Contact whatIs(const engine::Collider2D& other);

}  // namespace game
