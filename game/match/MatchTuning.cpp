/*
 * Copies authored values into live objects and turns sound names into clips on the way. The apply
 * steps overwrite tuning only: pictures, animation controllers and positions are left to the
 * caller. The clips are held as plain pointers into the library, which has to outlive the hero's
 * use of them.
 */
#include "game/match/MatchTuning.h"

#include "engine/audio/ClipLibrary.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"

namespace
{
// Unknown names are dropped, so the result can be shorter than the input but holds no null; a
// repeated name stays and is picked more often at random.
std::vector<const engine::AudioClip*> resolve(const std::vector<std::string>& names, const engine::ClipLibrary& clips)
{
    std::vector<const engine::AudioClip*> resolved;
    for (const std::string& name : names)
    {
        if (const engine::AudioClip* clip = clips.find(name))
        {
            resolved.push_back(clip);
        }
    }
    return resolved;
}
} // namespace

void MatchTuning::f_ApplyPlayer(Player_GameObject& p_Player, const engine::ClipLibrary& p_Clips) const
{
    p_Player.f_SetMaxHealth(m_HealthPoint);
    p_Player.m_DefaultMinimumCombo = m_DefaultMinimumCombo;
    // Starts at the default so that the healing interval is set before any upgrade lowers it.
    p_Player.m_MinimumCombo = m_DefaultMinimumCombo;
    p_Player.m_MinimumHit = m_MinimumHit;
    p_Player.m_FeverGain = m_FeverGain;
    p_Player.m_FeverTimer = m_FeverTimer;
    p_Player.m_DefaultTimer = m_DefaultTimer;
    p_Player.m_EnemyHitClip = resolve(m_EnemyHitClip, p_Clips);
    p_Player.m_PlayerDamaged = p_Clips.find(m_PlayerDamaged);
    p_Player.m_NormalBGM = p_Clips.find(m_NormalBGM);
    p_Player.m_FeverBGM = p_Clips.find(m_FeverBGM);
    p_Player.m_AndroidDamaged = p_Clips.find(m_AndroidDamaged);
    p_Player.m_NinjaDamaged = p_Clips.find(m_NinjaDamaged);
    p_Player.m_IdleAudio = resolve(m_IdleAudio, p_Clips);
}

void MatchTuning::f_ApplyEnemy(Enemy_GameObject& p_Enemy, Enumerator::ENEMY_TYPE p_Type) const
{
    // The type doubles as the index: NORMAL is 0, INVERSE 1.
    const EnemyTemplate& values = m_Enemies[static_cast<std::size_t>(p_Type)];
    p_Enemy.m_Type = values.m_Type;
    p_Enemy.m_ScoreValue = values.m_ScoreValue;
    p_Enemy.m_MoveDuration = values.m_MoveDuration;
    p_Enemy.m_KnockbackSpeed = values.m_KnockbackSpeed;
    p_Enemy.m_ShakeSpeed = values.m_ShakeSpeed;
    p_Enemy.m_AmountShake = values.m_AmountShake;
}

void MatchTuning::f_ApplyMatch(GameManager_Manager& p_Match) const
{
    p_Match.m_InverseMultiplier = m_InverseMultiplier;
    p_Match.m_NormalMultiplier = m_NormalMultiplier;
}
