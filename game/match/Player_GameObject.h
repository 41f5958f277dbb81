#pragma once
// The hero in the middle of the screen. Each tap on a half of the screen is resolved against the front enemy:
// the right side strikes, scores by the attack time left, feeds the combo and the fever gauge and counts toward
// the next level of the attack timer; the wrong side costs health unless an accuracy charge forgives it; either
// way the front enemy leaves. The hero also runs the attack timer, damage, death and revive, fever and its
// grace, the potion auras, and the skin powers (Crimson score, Android bombing, Grand Master dodge).
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/match/Character_GameObject.h"

#include <functional>
#include <vector>

namespace engine
{
class AudioClip;
class GameObject;
class SpriteRenderer;
} // namespace engine
class Enemy_GameObject;

class Player_GameObject : public Character_GameObject
{
public:
    static Player_GameObject* m_Instance;

    engine::SpriteRenderer* m_SpriteRenderer = nullptr;
    std::vector<const engine::AudioClip*> m_PlayerHitClip;
    std::vector<const engine::AudioClip*> m_EnemyHitClip;
    const engine::AudioClip* m_PlayerDamaged = nullptr;
    const engine::AudioClip* m_NormalBGM = nullptr;
    const engine::AudioClip* m_FeverBGM = nullptr;
    const engine::AudioClip* m_AndroidDamaged = nullptr;
    const engine::AudioClip* m_NinjaDamaged = nullptr;
    int m_Combo = 0;
    float m_DefaultMinimumCombo = 0.0f;
    float m_MinimumCombo = 0.0f;
    int m_MinimumHit = 0;
    float m_PerfectHit = 0.0f;
    bool m_IsFever = false;
    float m_FeverTimer = 0.0f;
    float m_FeverTimeMultiplier = 0.0f;
    float m_FeverGain = 0.0f;
    float m_FeverGainMultiplier = 1.0f;
    int m_EnemyKilled = 0;
    int m_Level = 0;
    float m_CurrentFeverTimer = 0.0f;
    float m_Timer = 5.0f;
    float m_DefaultTimer = 5.0f;
    engine::Animator* m_CombAnim = nullptr;
    float m_BarrierCount = 0.0f;
    float m_ReviveCount = 0.0f;
    float m_AbsoluteHitCount = 0.0f;
    engine::GameObject* m_Barrier = nullptr;
    engine::GameObject* m_BarrierAfterEffect = nullptr;
    engine::GameObject* m_Revive = nullptr;
    engine::GameObject* m_PrecisionLeft = nullptr;
    engine::GameObject* m_PrecisionRight = nullptr;
    engine::GameObject* m_FeverGainEffect = nullptr;
    engine::GameObject* m_AndroidEffect = nullptr;
    engine::GameObject* m_MasterEffect = nullptr;
    engine::Event m_OnRevived;
    // Fired with the hero's horizontal scale when an accuracy charge forgives a wrong tap.
    std::function<void(float)> m_OnAbsoluteHit;
    engine::GameObject* m_NormalEnviorment = nullptr;
    engine::GameObject* m_FeverEnviorment = nullptr;
    engine::GameObject* m_FeverEffect = nullptr;
    std::vector<const engine::AudioClip*> m_IdleAudio;
    bool m_IsCrimson = false;
    bool m_IsAndroid = false;
    bool m_IsGrandMaster = false;
    int m_MaxHit = 4;
    bool m_Invincible = false;
    bool m_Bombing = false;

    // Run-time state of the tap resolution and the timers; public so the state report can read it.
    int m_HitCount = 0;
    int m_AndroidHit = 0;
    bool p_Input = false;
    bool m_IsTakeDamageCoroutineRunning = false;
    float m_CurrentTimer = 5.0f;

    std::unique_ptr<engine::Component> clone() const override;
    void awake() override;
    void onEnable() override;
    void update() override;

    // Tap resolution and strikes.
    void f_TapAttack();
    void f_Attack(bool p_Right);
    void f_Attack();
    void f_CheckScore(Enemy_GameObject* p_EnemyObject);
    void f_CheckTiming(Enemy_GameObject* p_EnemyObject);
    void f_CheckCombo();
    void f_CallFX();
    void f_Flip(bool p_Right) override;
    void f_Move() override {}
    void f_SetColliderAttack() {}
    void f_AttackBehind() {}
    void f_PlayFXAudio();

    // Attack timer, damage, fever and resets.
    void f_CheckTimer();
    void f_TakeDamage();
    engine::Routine ie_WaitTimer();
    void f_ChangetoFever();
    void f_CheckFever();
    engine::Routine ie_Invincible();
    float f_GetFeverTimer() const;
    float f_GainFever() const;
    void f_Reset();
    void f_ResetBuffRelated();
    void f_ResetHealth();
    void f_SetHP(int p_HP);

    // Potions and skin powers.
    void f_CheckBuff();
    void f_OnRevived();
    engine::Routine ie_Revive();
    void f_OnAbsoluteHit(float p_TransformScaleX);
    void f_CheckAndroid();
    void f_BombBeyond();
    engine::Routine ie_Bommbing();
    bool f_CheckMaster();

private:
    void f_CheckDeath();
    void f_PlayRandom(const std::vector<const engine::AudioClip*>& p_Clips);
    bool f_EnemyStandsRight(const Enemy_GameObject* p_Enemy) const;
    Enemy_GameObject* f_FrontEnemy() const;
};
