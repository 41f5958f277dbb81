/*
 * Turns the live state of the match, player, spawner, profile and audio singletons into JSON
 * snapshots. Each reporter fetches its singleton through m_Instance, answers null if there is
 * none, and otherwise copies the current values out without changing the game. The objects these
 * singletons point to are read without null tests, so the reports depend on the links
 * MainScene::f_Build sets up before the scene finishes building.
 */
#include "scenes/StateReport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/match/SpawnManager_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Buff_GameObject.h"

namespace
{
template <class E> int number(E p_Value)
{
    return static_cast<int>(p_Value);
}

nlohmann::json buffTypes(const std::vector<Buff_GameObject*>& p_Buffs)
{
    // Starting from an explicit array makes an empty list come out as [] and not as null, which
    // the reporters use for a missing singleton.
    nlohmann::json list = nlohmann::json::array();
    for (const Buff_GameObject* buff : p_Buffs)
    {
        list.push_back(number(buff->m_UpgradeType));
    }
    return list;
}

// A source without a clip reports an empty name. The source itself must not be null;
// MainScene::f_Build creates both of them.
nlohmann::json source(const engine::AudioSource* p_Source)
{
    return {{"clip", p_Source->clip ? p_Source->clip->name : std::string()},
            {"isPlaying", p_Source->isPlaying()}};
}
} // namespace

nlohmann::json StateReport::f_GameManager()
{
    const GameManager_Manager* m = GameManager_Manager::m_Instance;
    if (m == nullptr)
    {
        // The null pointer converts to a JSON null, so a reader can tell a missing singleton from
        // one whose fields are all zero or false.
        return nullptr;
    }
    // A braced list of pairs that each start with a string becomes a JSON object. The active
    // enemies appear here only as a count; f_Queue gives their details. The four UI entries show
    // each object's own active flag, and their pointers must be set.
    return {{"m_GameState", number(m->m_GameState)},
            {"m_ContinueChance", m->m_ContinueChance},
            {"m_InverseMultiplier", m->m_InverseMultiplier},
            {"m_NormalMultiplier", m->m_NormalMultiplier},
            {"m_ListUpgrade", buffTypes(m->m_ListUpgrade)},
            {"m_ListPotion", buffTypes(m->m_ListPotion)},
            {"m_Score", m->m_Score},
            {"m_ScoreMultiplier", m->m_ScoreMultiplier},
            {"m_ListActiveEnemies", m->m_ListActiveEnemies.size()},
            {"m_GamePlayUI", m->m_GamePlayUI->activeSelf()},
            {"m_HpUI", m->m_HpUI->activeSelf()},
            {"m_GameOverUI", m->m_GameOverUI->activeSelf()},
            {"m_ContinueMenu", m->m_ContinueMenu->activeSelf()}};
}

nlohmann::json StateReport::f_Player()
{
    const Player_GameObject* p = Player_GameObject::m_Instance;
    if (p == nullptr)
    {
        return nullptr;
    }
    // Health comes from the getters, not from fields: "m_HealthPoint" holds the maximum and
    // "m_CurrentHealthPoint" what is left. The other entries are copied directly from the fields
    // they are named after.
    return {{"m_HealthPoint", p->f_GetMaxHealth()},
            {"m_CurrentHealthPoint", p->f_GetCurrentHealth()},
            {"m_Combo", p->m_Combo},
            {"m_DefaultMinimumCombo", p->m_DefaultMinimumCombo},
            {"m_MinimumCombo", p->m_MinimumCombo},
            {"m_MinimumHit", p->m_MinimumHit},
            {"m_PerfectHit", p->m_PerfectHit},
            {"m_IsFever", p->m_IsFever},
            {"m_FeverTimer", p->m_FeverTimer},
            {"m_FeverTimeMultiplier", p->m_FeverTimeMultiplier},
            {"m_FeverGain", p->m_FeverGain},
            {"m_FeverGainMultiplier", p->m_FeverGainMultiplier},
            {"m_EnemyKilled", p->m_EnemyKilled},
            {"m_Level", p->m_Level},
            {"m_CurrentFeverTimer", p->m_CurrentFeverTimer},
            {"m_Timer", p->m_Timer},
            {"m_DefaultTimer", p->m_DefaultTimer},
            {"m_BarrierCount", p->m_BarrierCount},
            {"m_ReviveCount", p->m_ReviveCount},
            {"m_AbsoluteHitCount", p->m_AbsoluteHitCount},
            {"m_IsCrimson", p->m_IsCrimson},
            {"m_IsAndroid", p->m_IsAndroid},
            {"m_IsGrandMaster", p->m_IsGrandMaster},
            {"m_MaxHit", p->m_MaxHit},
            {"m_HitCount", p->m_HitCount},
            {"m_AndroidHit", p->m_AndroidHit},
            {"p_Input", p->p_Input},
            {"m_Invincible", p->m_Invincible},
            {"m_Bombing", p->m_Bombing},
            {"m_IsTakeDamageCoroutineRunning", p->m_IsTakeDamageCoroutineRunning},
            {"m_CurrentTimer", p->m_CurrentTimer}};
}

nlohmann::json StateReport::f_SpawnManager()
{
    const SpawnManager_Manager* s = SpawnManager_Manager::m_Instance;
    if (s == nullptr)
    {
        return nullptr;
    }
    nlohmann::json pool = nlohmann::json::array();
    // Walks the whole of m_ListEnemy, inactive enemies included, which is why each entry carries
    // its activeSelf flag. The order of the list is kept, so entry 0 is the enemy at index 0.
    for (const Enemy_GameObject* enemy : s->m_ListEnemy)
    {
        pool.push_back(
            {{"m_Type", number(enemy->m_Type)}, {"activeSelf", enemy->gameObject()->activeSelf()}});
    }
    return {{"m_ListEnemy", pool},
            {"m_EnemyType", s->m_EnemyType},
            {"m_EnemyPosition", s->m_EnemyPosition},
            {"m_EnemyIndex", s->m_EnemyIndex}};
}

// Reads the match singleton, not the spawner. An existing match with no active enemies gives [],
// while null means that there is no match object at all.
nlohmann::json StateReport::f_Queue()
{
    const GameManager_Manager* m = GameManager_Manager::m_Instance;
    if (m == nullptr)
    {
        return nullptr;
    }
    nlohmann::json queue = nlohmann::json::array();
    for (const Enemy_GameObject* enemy : m->m_ListActiveEnemies)
    {
        // Each entry gives the enemy's type as an integer, its side as m_Right and its lane index.
        // Entries follow the order of m_ListActiveEnemies, so the first one is the front enemy.
        queue.push_back({{"type", number(enemy->m_Type)},
                         {"right", enemy->m_Right},
                         {"line", enemy->m_SpawnPositionIndex}});
    }
    return queue;
}

nlohmann::json StateReport::f_PlayerManager()
{
    const Player_Manager* p = Player_Manager::m_Instance;
    if (p == nullptr)
    {
        return nullptr;
    }
    // These are the values held in memory at the time of the call; nothing is loaded or saved for
    // the report.
    return {{"m_Berry", p->m_Berry},
            {"m_HighScore", p->m_HighScore},
            {"m_Names", p->m_Names},
            {"m_EquipedClothes", p->m_EquipedClothes},
            {"m_MatchCount", p->m_MatchCount}};
}

nlohmann::json StateReport::f_AudioManager()
{
    const Audio_Manager* a = Audio_Manager::m_Instance;
    if (a == nullptr)
    {
        return nullptr;
    }
    // The mute flag is reported separately from the sources, so a source can show isPlaying
    // whatever the flag says. The two sprite entries are the configured icon ids, not the icon on
    // display.
    return {{"m_OnMute", a->m_OnMute},
            {"m_BgmSource", source(a->m_BgmSource)},
            {"m_OneShotSource", source(a->m_OneShotSource)},
            {"m_MuteSprite", a->m_MuteSprite},
            {"m_UnmuteSprite", a->m_UnmuteSprite}};
}
