#pragma once
// The authored values of a match (content/match.json): the hero's tuning and sounds, the score factors, the two
// enemy templates, the six line anchors per side, and the two spawn points. The
// scene builder creates the objects and hands them these values through the apply operations.
#include "engine/core/Vec.h"
#include "game/match/enumerator/Enumerator.h"

#include <array>
#include <string>
#include <vector>

namespace engine
{
class ClipLibrary;
}
class Enemy_GameObject;
class GameManager_Manager;
class Player_GameObject;

class MatchTuning
{
public:
    struct EnemyTemplate
    {
        Enumerator::ENEMY_TYPE m_Type = Enumerator::ENEMY_TYPE::NORMAL;
        float m_ScoreValue = 0.0f;
        float m_MoveDuration = 5.0f;
        float m_KnockbackSpeed = 1.0f;
        float m_ShakeSpeed = 1.0f;
        float m_AmountShake = 1.0f;
        std::string m_Sprite;
        std::string m_Controller;
    };

    // Hero.
    float m_HealthPoint = 5.0f;
    float m_DefaultMinimumCombo = 0.0f;
    int m_MinimumHit = 0;
    float m_FeverGain = 0.0f;
    float m_FeverTimer = 0.0f;
    float m_DefaultTimer = 5.0f;
    engine::Vec3 m_HeroPosition;
    std::vector<std::string> m_EnemyHitClip;
    std::string m_PlayerDamaged;
    std::string m_NormalBGM;
    std::string m_FeverBGM;
    std::string m_AndroidDamaged;
    std::string m_NinjaDamaged;
    std::vector<std::string> m_IdleAudio;

    // Match controller.
    int m_InverseMultiplier = 1;
    int m_NormalMultiplier = 1;

    // Enemies, indexed by ENEMY_TYPE.
    std::array<EnemyTemplate, 2> m_Enemies;

    // Geometry in world units; lines front first, spawn points indexed 0 right, 1 left.
    std::array<engine::Vec3, 6> m_LeftGrids;
    std::array<engine::Vec3, 6> m_RightGrids;
    std::array<engine::Vec3, 2> m_SpawnPosition;

    // Hands the hero its tuning and resolves its sound names (unknown names were refused at load time by the
    // content check; here they leave the clip unset).
    void f_ApplyPlayer(Player_GameObject& p_Player, const engine::ClipLibrary& p_Clips) const;
    void f_ApplyEnemy(Enemy_GameObject& p_Enemy, Enumerator::ENEMY_TYPE p_Type) const;
    void f_ApplyMatch(GameManager_Manager& p_Match) const;
};
