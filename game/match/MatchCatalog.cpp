/*
 * Reads the match file in one pass and checks counts, ranges and order that later code depends on,
 * such as templates that are indexed by their type. Loading stops at the first bad field, but
 * names of sprites, clips and controllers pass through untested. The content check closes that
 * gap: it loads the same way, then looks the names up in the libraries and gathers all the misses.
 */
#include "game/match/MatchCatalog.h"

#include "engine/animation/ControllerLibrary.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "game/match/ContentError.h"
#include "game/match/ContentReader.h"

namespace
{
// The array's size sets the count, so five entries for a six-line side are refused. The loop
// relies on f_Fail not returning, since a short list would be read past its end.
template <std::size_t N>
void readPoints(const ContentReader& reader, const char* key, std::array<engine::Vec3, N>& points)
{
    const std::vector<ContentReader> items = reader.f_Objects(key);
    if (items.size() != N)
    {
        reader.f_Fail(key, "expected " + std::to_string(N) + " entries");
    }
    for (std::size_t i = 0; i < N; ++i)
    {
        points[i] = items[i].f_Vec3("position");
    }
}
} // namespace

std::string MatchCatalog::f_DefaultPath()
{
    // The prefix is fixed when the program is built; content kept elsewhere needs its own path
    // passed to f_Load.
    return std::string(SIDESTRIKE_SOURCE_DIR) + "/content/match.json";
}

MatchTuning MatchCatalog::f_Load(const std::string& p_Path)
{
    const nlohmann::json root = ContentReader::f_ReadFile(p_Path);
    const ContentReader file(root, p_Path, "");
    MatchTuning tuning;

    const ContentReader hero = file.f_Object("hero");
    tuning.m_HealthPoint = hero.f_Float("m_HealthPoint");
    tuning.m_DefaultMinimumCombo = hero.f_Float("m_DefaultMinimumCombo");
    tuning.m_MinimumHit = hero.f_Int("m_MinimumHit");
    tuning.m_FeverGain = hero.f_Float("m_FeverGain");
    tuning.m_FeverTimer = hero.f_Float("m_FeverTimer");
    tuning.m_DefaultTimer = hero.f_Float("m_DefaultTimer");
    tuning.m_HeroPosition = hero.f_Vec3("position");
    tuning.m_EnemyHitClip = hero.f_Strings("m_EnemyHitClip");
    tuning.m_PlayerDamaged = hero.f_String("m_PlayerDamaged");
    tuning.m_NormalBGM = hero.f_String("m_NormalBGM");
    tuning.m_FeverBGM = hero.f_String("m_FeverBGM");
    tuning.m_AndroidDamaged = hero.f_String("m_AndroidDamaged");
    tuning.m_NinjaDamaged = hero.f_String("m_NinjaDamaged");
    tuning.m_IdleAudio = hero.f_Strings("m_IdleAudio");
    // Damage takes one whole point at a time. The cast drops the fraction, so 2.5 becomes 2,
    // differs and is refused, while 3.0 passes.
    if (tuning.m_HealthPoint < 1.0f || tuning.m_HealthPoint != static_cast<float>(static_cast<int>(tuning.m_HealthPoint)))
    {
        hero.f_Fail("m_HealthPoint", "expected a whole number of at least 1");
    }
    // With 0 an empty fever gauge would count as full, and the first scored hit would start the
    // fever.
    if (tuning.m_MinimumHit < 1)
    {
        hero.f_Fail("m_MinimumHit", "expected at least 1");
    }
    // The hero shortens the timer only while it is above 0.5, so a start at or below that would
    // leave no room for levels.
    if (tuning.m_DefaultTimer <= 0.5f)
    {
        hero.f_Fail("m_DefaultTimer", "expected more than the shortest timer, 0.5 seconds");
    }

    const ContentReader match = file.f_Object("match");
    tuning.m_InverseMultiplier = match.f_Int("m_InverseMultiplier");
    tuning.m_NormalMultiplier = match.f_Int("m_NormalMultiplier");

    const std::vector<ContentReader> enemies = file.f_Objects("enemies");
    if (enemies.size() != 2)
    {
        file.f_Fail("enemies", "expected two templates, NORMAL then INVERSE");
    }
    for (std::size_t i = 0; i < 2; ++i)
    {
        MatchTuning::EnemyTemplate& values = tuning.m_Enemies[i];
        const int type = enemies[i].f_Int("m_Type");
        // f_ApplyEnemy uses the type as an index, so an INVERSE template in place 0 would hand its
        // values to normal enemies. The check also keeps the cast below within the enum.
        if (type != static_cast<int>(i))
        {
            enemies[i].f_Fail("m_Type", "expected " + std::to_string(i) + " (templates are indexed by ENEMY_TYPE)");
        }
        values.m_Type = static_cast<Enumerator::ENEMY_TYPE>(type);
        values.m_ScoreValue = enemies[i].f_Float("m_ScoreValue");
        values.m_MoveDuration = enemies[i].f_Float("m_MoveDuration");
        values.m_KnockbackSpeed = enemies[i].f_Float("m_KnockbackSpeed");
        values.m_ShakeSpeed = enemies[i].f_Float("m_ShakeSpeed");
        values.m_AmountShake = enemies[i].f_Float("m_AmountShake");
        values.m_Sprite = enemies[i].f_String("sprite");
        values.m_Controller = enemies[i].f_String("controller");
    }

    readPoints(file, "m_LeftGrids", tuning.m_LeftGrids);
    readPoints(file, "m_RightGrids", tuning.m_RightGrids);
    readPoints(file, "m_SpawnPosition", tuning.m_SpawnPosition);
    // Only x is compared, and strictly: with the hero at 0, a right spawn point at 0 is refused.
    if (tuning.m_SpawnPosition[0].x <= tuning.m_HeroPosition.x || tuning.m_SpawnPosition[1].x >= tuning.m_HeroPosition.x)
    {
        file.f_Fail("m_SpawnPosition", "the right spawn point (index 0) must lie right of the hero, the left one left");
    }

    return tuning;
}

std::vector<std::string> MatchCatalog::f_Check(const std::string& p_Path, const engine::SpriteLibrary& p_Sprites,
                                               const engine::ClipLibrary& p_Clips,
                                               const engine::ControllerLibrary& p_Controllers)
{
    std::vector<std::string> problems;
    MatchTuning tuning;
    try
    {
        tuning = f_Load(p_Path);
    }
    catch (const ContentError& error)
    {
        // Without loaded values there are no names to test, so a failed load is reported as the
        // single problem.
        problems.emplace_back(error.what());
        return problems;
    }
    // Collects instead of throwing, so one run lists every unknown name; a name listed twice is
    // reported twice.
    const auto clip = [&](const std::string& field, const std::string& name) {
        if (!p_Clips.has(name))
        {
            problems.push_back(p_Path + ": hero." + field + ": unknown clip \"" + name + "\"");
        }
    };
    for (const std::string& name : tuning.m_EnemyHitClip)
    {
        clip("m_EnemyHitClip", name);
    }
    for (const std::string& name : tuning.m_IdleAudio)
    {
        clip("m_IdleAudio", name);
    }
    clip("m_PlayerDamaged", tuning.m_PlayerDamaged);
    clip("m_NormalBGM", tuning.m_NormalBGM);
    clip("m_FeverBGM", tuning.m_FeverBGM);
    clip("m_AndroidDamaged", tuning.m_AndroidDamaged);
    clip("m_NinjaDamaged", tuning.m_NinjaDamaged);
    for (std::size_t i = 0; i < tuning.m_Enemies.size(); ++i)
    {
        const std::string where = p_Path + ": enemies[" + std::to_string(i) + "].";
        if (!p_Sprites.has(tuning.m_Enemies[i].m_Sprite))
        {
            problems.push_back(where + "sprite: unknown sprite \"" + tuning.m_Enemies[i].m_Sprite + "\"");
        }
        if (p_Controllers.find(tuning.m_Enemies[i].m_Controller) == nullptr)
        {
            problems.push_back(where + "controller: unknown controller \"" + tuning.m_Enemies[i].m_Controller + "\"");
        }
    }
    return problems;
}
