#pragma once
#include <cstdint>

namespace game {

// The game's shared enumerations. Stored records and content tables hold them as integers, so the
// values below are part of the stored format and never change.

enum class Weapons : int32_t { Archery = 0, axe = 1, Spear = 2 };
enum class BodyParts : int32_t { Body = 0, Head = 1, Foot = 2, other = 3 };
enum class ArrowSkill : int32_t { none = 0, fire = 1, freeze = 2, duplicate = 3 };
enum class ArcherySkill : int32_t { one = 0, two = 1, three = 2, duplicate = 3 };
enum class EnemyName : int32_t {
    darkMan = 0,
    darkGhost = 1,
    skeletonWarrior = 2,
    devilSamurai = 3,
    boneGolem = 4,
    devilFirer = 5,
    devilVolcano = 6,
    mummy = 7
};
enum class SuperSkillEnemies : int32_t { none = 0, arrowSnake = 1, protect = 2, healing = 3 };
enum class GameMode : int32_t { adventure = 0, survial = 1, challenge = 2 };
enum class Obstacles : int32_t {
    none = 0,
    shaw = 1,
    wood = 2,
    rope = 3,
    drill = 4,
    shawBlade = 5,
    swing = 6
};
enum class PlatformMoveType : int32_t { none = 0, linear = 1, sin = 2 };
enum class TypeObstacles : int32_t { metal = 0, wood = 1 };
enum class GemType : int32_t { Coin = 0, Gem = 1 };
enum class Target : int32_t {
    Coin = 0,
    EnemyKill = 1,
    BossKill = 2,
    WatchVideo = 3,
    Gem = 4,
    Spin = 5,
    LevelGame = 6,
    UpgradeHero = 7,
    UpgradeWeapon = 8,
    UnlockHero = 9,
    UnlockWeapon = 10
};
enum class TypeOfDaily : int32_t { Wait = 0, Done = 1, Miss = 2, Get = 3 };
enum class ActionProcess : int32_t { wait = 0, get = 1, done = 2 };
enum class RedNodeType : int32_t { dailyGift = 0, achievement = 1 };

// Number of values of each enumeration (they all run 0 .. count-1), so that a value read from a
// stored record or a content file can be checked before it is used as an index.
template <class E>
inline constexpr int32_t enumCount = 0;
template <>
inline constexpr int32_t enumCount<Weapons> = 3;
template <>
inline constexpr int32_t enumCount<BodyParts> = 4;
template <>
inline constexpr int32_t enumCount<ArrowSkill> = 4;
template <>
inline constexpr int32_t enumCount<ArcherySkill> = 4;
template <>
inline constexpr int32_t enumCount<EnemyName> = 8;
template <>
inline constexpr int32_t enumCount<SuperSkillEnemies> = 4;
template <>
inline constexpr int32_t enumCount<GameMode> = 3;
template <>
inline constexpr int32_t enumCount<Obstacles> = 7;
template <>
inline constexpr int32_t enumCount<PlatformMoveType> = 3;
template <>
inline constexpr int32_t enumCount<TypeObstacles> = 2;
template <>
inline constexpr int32_t enumCount<GemType> = 2;
template <>
inline constexpr int32_t enumCount<Target> = 11;
template <>
inline constexpr int32_t enumCount<TypeOfDaily> = 4;
template <>
inline constexpr int32_t enumCount<ActionProcess> = 3;
template <>
inline constexpr int32_t enumCount<RedNodeType> = 2;

template <class E>
constexpr bool isValidEnum(E e) {
    static_assert(enumCount<E> > 0, "no count declared for this enumeration");
    return int32_t(e) >= 0 && int32_t(e) < enumCount<E>;
}

}  // namespace game
