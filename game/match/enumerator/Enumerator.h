#pragma once
// The game's shared enumerations. They are stored and reported as 32-bit integers, so every value is pinned.
#include <cstdint>

namespace Enumerator
{

enum class ENEMY_TYPE : std::int32_t
{
    NORMAL = 0,
    INVERSE = 1
};

enum class GAME_STATE : std::int32_t
{
    MENU = 0,
    PAUSED = 1,
    GAME = 2,
    ENDGAME = 3
};

// The first three are permanent upgrades, the rest single-match potions.
enum class UPGRADE_TYPE : std::int32_t
{
    SCORE = 0,
    HPGAIN = 1,
    FEVERTIME = 2,
    FEVERGAIN = 3,
    BARRIER = 4,
    REVIVE = 5,
    ACCURACY = 6
};

enum class FRAGMENT_TYPE : std::int32_t
{
    BEGINNER = 0,
    MEDIOCORE = 1,
    ADVANCE = 2,
    MASTER = 3
};

// Names of the timing bands; the scoring itself uses plain factors.
enum class ATTACK_TYPE : std::int32_t
{
    NICE = 0,
    GREAT = 1,
    PERFECT = 2
};

} // namespace Enumerator
