/*
 * Turns taps, elapsed time and damage into the course of a match. A tap is judged against the
 * front enemy's side and type, then scored, animated and answered with effects, and last of all
 * the queue advances; the earlier steps read the front enemy and the time left, so they cannot
 * follow it. The per-frame update handles death, the attack timer and the end of fever, so health
 * lost to a tap is judged in a later update.
 */
#include "game/match/Player_GameObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/CameraGameObject_GameObject.h"
#include "game/presentation/FX_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/presentation/objectpooler/Explosion_Manager.h"
#include "game/progression/DailyMission_Manager.h"

#include <algorithm>
#include <cmath>
#include <string>

using Enumerator::ENEMY_TYPE;
using Enumerator::GAME_STATE;

Player_GameObject* Player_GameObject::m_Instance = nullptr;

std::unique_ptr<engine::Component> Player_GameObject::clone() const
{
    return std::make_unique<Player_GameObject>(*this);
}

void Player_GameObject::awake()
{
    m_Instance = this;
}

void Player_GameObject::onEnable()
{
    m_EnemyKilled = 0;
    m_IsFever = false;
    m_PerfectHit = 0.0f;
    m_Timer = 5.0f;
    m_Combo = 0;
    m_CurrentTimer = 5.0f;
    m_CurrentHealthPoint = m_HealthPoint;
    UIManager_Manager::m_Instance->f_SetFeverFillBar(0.0f, static_cast<float>(m_MinimumHit));
    UIManager_Manager::m_Instance->f_SetHpBar(m_CurrentHealthPoint);
}

void Player_GameObject::update()
{
    if (GameManager_Manager::m_Instance->m_GameState == GAME_STATE::GAME)
    {
        // Death is checked before the timer, so a time-out in this update is judged in the next
        // one.
        f_CheckDeath();
        f_CheckTimer();
        f_Move();
        f_CheckCombo();
        f_CheckFever();
        if (platform().input->keyUp("L"))
        {
            f_BombBeyond();
        }
    }
    // Runs in every state, so that the barrier picture also goes away after the match has ended.
    f_CheckBuff();
}

// ---- Tap resolution -------------------------------------------------------------------------------------

void Player_GameObject::f_TapAttack()
{
    if (m_Bombing)
    {
        return;
    }
    const engine::Input& input = *platform().input;
    // Integer halving, with the middle counted as right: a width of 1081 gives 540, and a tap at x
    // 540 strikes right.
    const float half = static_cast<float>(input.screenWidth() / 2);
    f_Attack(input.pointerPosition().x >= half);
}

void Player_GameObject::f_Attack(bool p_Right)
{
    if (m_Animator->isInState("Damage") || m_Animator->isInState("Damage_Potion"))
    {
        return;
    }
    if (!m_IsFever)
    {
        m_AndroidHit += 1;
    }
    Enemy_GameObject* front = f_FrontEnemy();
    const bool standsRight = f_EnemyStandsRight(front);
    const bool strikesFromOwnSide = front->m_Type == ENEMY_TYPE::NORMAL;
    // A NORMAL enemy wants the tap on its own side, an INVERSE one on the other: standing right,
    // it needs a left tap. During fever either side counts.
    const bool correct = m_IsFever || (strikesFromOwnSide ? p_Right == standsRight : p_Right != standsRight);
    if (correct)
    {
        f_Flip(standsRight);
        CameraGameObject_GameObject::m_Instance->f_Move(standsRight, static_cast<float>(m_Combo));
        // Scored before the blow, because f_Attack ends in f_CheckTiming, which refills the timer;
        // afterwards the share would be 1 and the hit would score the top band.
        f_CheckScore(front);
        f_Attack();
    }
    else if (m_AbsoluteHitCount > 0.0f)
    {
        // A charge forgives the wrong side: health and combo stay, but nothing is scored.
        m_AbsoluteHitCount -= 1.0f;
        if (m_OnAbsoluteHit)
        {
            m_OnAbsoluteHit(gameObject()->transform().localScale().x);
        }
    }
    else
    {
        f_TakeDamage();
    }
    // The effects look up the front enemy, so they must play before f_NextLine removes it.
    f_CallFX();
    GameManager_Manager::m_Instance->f_NextLine(front);
    // p_Input is set only by a correct blow, so a wrong tap can add to m_AndroidHit but does not
    // trigger the roll.
    if (p_Input)
    {
        p_Input = false;
        f_CheckAndroid();
    }
}

void Player_GameObject::f_CheckScore(Enemy_GameObject* p_EnemyObject)
{
    GameManager_Manager& match = *GameManager_Manager::m_Instance;
    if (m_IsFever)
    {
        match.f_AddScore(p_EnemyObject->m_ScoreValue * 4.0f);
        return;
    }
    // The faster the hit, the higher the band: 2.5 of 5 seconds left is a share of 0.5, band 2. A
    // value of 10 then adds 20 points, or 40 with m_IsCrimson, before the match's own factors. At
    // zero or below nothing is added, unless m_IsGrandMaster forces band 3.
    const float share = m_CurrentTimer / m_Timer;
    int band = 0;
    if (share >= 0.7f || m_IsGrandMaster)
    {
        band = 3;
    }
    else if (share >= 0.4f)
    {
        band = 2;
    }
    else if (share > 0.0f)
    {
        band = 1;
    }
    if (band > 0)
    {
        const float skin = m_IsCrimson ? 2.0f : 1.0f;
        match.f_AddScore(p_EnemyObject->m_ScoreValue * static_cast<float>(band) * skin);
        m_PerfectHit += m_FeverGain * m_FeverGainMultiplier * static_cast<float>(band);
    }
    UIManager_Manager::m_Instance->f_SetFeverFillBar(m_PerfectHit, static_cast<float>(m_MinimumHit));
    if (m_PerfectHit >= static_cast<float>(m_MinimumHit))
    {
        f_ChangetoFever();
    }
}

void Player_GameObject::f_Attack()
{
    // Cycles from 1 to m_MaxHit: with 3 the blows run 1, 2, 3, 1.
    m_HitCount = m_HitCount + 1 > m_MaxHit ? 1 : m_HitCount + 1;
    if (m_IsAndroid || m_IsGrandMaster)
    {
        const auto slot = static_cast<std::size_t>(m_HitCount - 1);
        if (slot < m_PlayerHitClip.size())
        {
            Audio_Manager::m_Instance->f_PlayOneShot(m_PlayerHitClip[slot]);
        }
    }
    else
    {
        f_PlayRandom(m_PlayerHitClip);
    }
    m_Animator->setInteger("Hit", m_HitCount);
    m_Animator->setTrigger("Punch");

    Enemy_GameObject* front = f_FrontEnemy();
    const bool enemyLeft = gameObject()->transform().position().x > front->gameObject()->transform().position().x;
    FX_Manager& fx = *FX_Manager::m_Instance;
    if (m_IsAndroid)
    {
        enemyLeft ? fx.f_LeftAndroid(m_HitCount) : fx.f_RightAndroid(m_HitCount);
    }
    else if (m_IsGrandMaster)
    {
        enemyLeft ? fx.f_LeftNinja(m_HitCount) : fx.f_RightNinja(m_HitCount);
    }
    // f_CheckScore has run by now, so the hit that starts the fever already counts as a fever hit
    // here and in f_CheckTiming.
    platform().haptics->impact(m_IsFever ? engine::Haptics::Impact::Heavy : engine::Haptics::Impact::Medium);
    f_PlayRandom(m_EnemyHitClip);
    f_CheckTiming(front);
    p_Input = true;
}

void Player_GameObject::f_CheckTiming(Enemy_GameObject* p_EnemyObject)
{
    m_Combo += 1;
    if (m_Combo >= 5)
    {
        m_CombAnim->setTrigger("Combo");
    }

    DailyMission_Manager& missions = *DailyMission_Manager::m_Instance;
    missions.f_AddDestroyedEnemy(1);
    missions.f_CompareCombo(m_Combo);
    const bool inverse = p_EnemyObject->m_Type == ENEMY_TYPE::INVERSE;
    if ((missions.m_EnemyID == 0 && !inverse) || (missions.m_EnemyID == 1 && inverse))
    {
        missions.f_AddCertainEnemy();
    }

    // Every m_MinimumCombo-th hit in a row heals one point: with 15, at combos 15 and 30. A
    // fractional 12.5 matches at 25 and 50, and 0 makes fmod return NaN, which equals nothing, so
    // no healing happens.
    if (std::fmod(static_cast<float>(m_Combo), m_MinimumCombo) == 0.0f && !m_IsAndroid &&
        m_CurrentHealthPoint < m_HealthPoint)
    {
        m_CurrentHealthPoint += 1.0f;
        UIManager_Manager::m_Instance->f_AddHP(m_CurrentHealthPoint);
    }

    CameraGameObject_GameObject& camera = *CameraGameObject_GameObject::m_Instance;
    if (!m_IsFever)
    {
        m_EnemyKilled += 1;
        // Each level needs two kills fewer: 50, then 48, then 46. From 5.0 seconds, 18 steps of
        // 0.25 lead to 0.5, where the test stops them. Kills during fever do not count.
        const int needed = 50 - 2 * m_Level;
        if (m_Timer > 0.5f && m_EnemyKilled >= needed)
        {
            m_EnemyKilled -= needed;
            m_Level += 1;
            m_Timer -= 0.25f;
        }
        scheduler().start(camera.ie_Shake(0.2f, 1.0f));
    }
    else
    {
        scheduler().start(camera.ie_Shake(0.2f, 5.0f));
    }
    // Refilled after the level step, so the next enemy gets the shortened time.
    m_CurrentTimer = m_Timer;
}

void Player_GameObject::f_CheckCombo()
{
    UIManager_Manager& hud = *UIManager_Manager::m_Instance;
    // Checked each frame of a running match, so code that zeroes m_Combo need not touch the
    // counter on screen.
    if (m_Combo >= 5)
    {
        hud.m_Combo->setActive(true);
        hud.f_SetComboText(std::to_string(m_Combo));
    }
    else
    {
        hud.m_Combo->setActive(false);
        hud.f_SetComboText(std::string());
    }
}

void Player_GameObject::f_CallFX()
{
    const Enemy_GameObject* front = f_FrontEnemy();
    if (gameObject()->transform().position().x > front->gameObject()->transform().position().x)
    {
        FX_Manager::m_Instance->f_Left(m_IsFever);
    }
    else
    {
        FX_Manager::m_Instance->f_Right(m_IsFever);
    }
}

void Player_GameObject::f_Flip(bool p_Right)
{
    // Every hero frame is drawn facing right, so turning left mirrors it.
    m_SpriteRenderer->flipX = !p_Right;
}

void Player_GameObject::f_PlayFXAudio()
{
    f_PlayRandom(m_IdleAudio);
}

// ---- Attack timer, damage, fever ------------------------------------------------------------------------

void Player_GameObject::f_CheckDeath()
{
    if (m_CurrentHealthPoint > 0.0f)
    {
        return;
    }
    if (m_ReviveCount > 0.0f)
    {
        m_ReviveCount -= 1.0f;
        m_OnRevived.invoke();
        // Two losses in one frame can leave the health below zero; a revive still goes on with one point.
        m_CurrentHealthPoint = std::max(m_CurrentHealthPoint, 0.0f) + 1.0f;
        UIManager_Manager::m_Instance->f_AddHP(m_CurrentHealthPoint);
        return;
    }
    // No revive is left, so potion effects end here and do not carry into a continue.
    m_FeverGainMultiplier = 1.0f;
    m_BarrierCount = 0.0f;
    m_ReviveCount = 0.0f;
    m_AbsoluteHitCount = 0.0f;
    GameManager_Manager::m_Instance->f_PostGameManager();
    m_CurrentHealthPoint = m_HealthPoint;
}

void Player_GameObject::f_CheckTimer()
{
    // The clock stands still while the hero reels or a bombing runs.
    if (!m_IsTakeDamageCoroutineRunning && !m_Bombing)
    {
        m_CurrentTimer -= time().deltaTime;
    }
    GameManager_Manager& match = *GameManager_Manager::m_Instance;
    if (!match.m_ListActiveEnemies.empty())
    {
        match.m_ListActiveEnemies.front()->f_Timer(m_CurrentTimer, m_Timer);
    }
    if (m_CurrentTimer <= 0.0f)
    {
        // The barrier absorbs time-outs only; a wrong tap does not reach this test.
        if (m_BarrierCount > 0.0f)
        {
            m_BarrierCount -= 1.0f;
        }
        else
        {
            f_TakeDamage();
        }
        m_CurrentTimer = m_Timer;
        Enemy_GameObject* front = f_FrontEnemy();
        Explosion_Manager::m_Instance->f_SpawnExplosion(front->gameObject()->transform().position());
        match.f_NextLine(front);
    }
}

// Combo, sound and shake are the price even when no health is lost; invincibility and
// f_CheckMaster spare the health alone. While invincible the master's roll is not made, since the
// condition stops early.
void Player_GameObject::f_TakeDamage()
{
    m_Combo = 0;
    CameraGameObject_GameObject& camera = *CameraGameObject_GameObject::m_Instance;
    camera.f_Reset();
    Audio_Manager::m_Instance->f_PlayOneShot(m_IsAndroid       ? m_AndroidDamaged
                                            : m_IsGrandMaster ? m_NinjaDamaged
                                                              : m_PlayerDamaged);
    scheduler().start(camera.ie_Shake(0.2f, 3.0f));
    platform().haptics->vibrate();
    UIManager_Manager::m_Instance->f_SetFeverFillBar(m_PerfectHit, static_cast<float>(m_MinimumHit));
    if (!m_Invincible && !f_CheckMaster())
    {
        Character_GameObject::f_TakeDamage(1.0f);
        // A second loss in the same frame, before the death check, has no icon left to empty.
        if (m_CurrentHealthPoint >= 0.0f)
        {
            UIManager_Manager::m_Instance->f_MinHp(m_CurrentHealthPoint);
        }
    }
    m_CurrentTimer = m_Timer;
    if (!m_IsTakeDamageCoroutineRunning)
    {
        scheduler().start(ie_WaitTimer());
    }
}

engine::Routine Player_GameObject::ie_WaitTimer()
{
    m_Animator->setTrigger("Damage");
    m_IsTakeDamageCoroutineRunning = true;
    // At least one frame passes before the first test, since right after the trigger the animator
    // may still report its old state and the wait would end at once.
    do
    {
        co_await engine::NextFrame{};
    } while (m_Animator->isInState("Damage") || m_Animator->isInState("Damage_Potion"));
    m_IsTakeDamageCoroutineRunning = false;
}

void Player_GameObject::f_ChangetoFever()
{
    m_IsFever = true;
    m_PerfectHit = 0.0f;
    m_Invincible = true;
    m_NormalEnviorment->setActive(false);
    m_FeverEnviorment->setActive(true);
    m_FeverEffect->setActive(true);
    Audio_Manager::m_Instance->f_ChangeBgm(m_FeverBGM);
    m_CurrentFeverTimer = f_GetFeverTimer();
    UIManager_Manager::m_Instance->f_ChangeFever(true);
}

void Player_GameObject::f_CheckFever()
{
    if (!m_IsFever)
    {
        return;
    }
    m_CurrentFeverTimer -= time().deltaTime;
    if (m_CurrentFeverTimer <= 0.0f)
    {
        m_IsFever = false;
        m_CurrentFeverTimer = 0.0f;
        m_NormalEnviorment->setActive(true);
        m_FeverEnviorment->setActive(false);
        Audio_Manager::m_Instance->f_ChangeBgm(m_NormalBGM);
        m_FeverEffect->setActive(false);
        // Protection outlasts the fever by one second. An older countdown is stopped first, or it
        // could cut this one short.
        m_Invincible = true;
        scheduler().stopAll("Invincible");
        scheduler().start(ie_Invincible(), "Invincible");
        UIManager_Manager::m_Instance->f_ChangeFever(false);
    }
    UIManager_Manager::m_Instance->f_SetFeverFillBar(m_CurrentFeverTimer, f_GetFeverTimer());
}

engine::Routine Player_GameObject::ie_Invincible()
{
    co_await engine::Seconds{1.0};
    m_Invincible = false;
}

float Player_GameObject::f_GetFeverTimer() const
{
    // The multiplier is an added share: 8 seconds with 0.5 give 12, and 0 leaves 8.
    return m_FeverTimer + m_FeverTimer * m_FeverTimeMultiplier;
}

float Player_GameObject::f_GainFever() const
{
    return m_FeverGain * m_FeverGainMultiplier;
}

// Also refills the health through f_ResetBuffRelated but does not draw it; f_ResetHealth has to
// follow for that.
void Player_GameObject::f_Reset()
{
    f_ResetBuffRelated();
    m_Invincible = false;
    m_AndroidHit = 0;
    m_Bombing = false;
    Audio_Manager::m_Instance->f_ChangeBgm(m_NormalBGM);
    UIManager_Manager::m_Instance->f_SetFeverFillBar(0.0f, static_cast<float>(m_MinimumHit));
}

// Ends what potions gave and restarts combo, level, timers and health. m_MinimumCombo and
// m_FeverTimeMultiplier stay, since they come from the upgrades.
void Player_GameObject::f_ResetBuffRelated()
{
    p_Input = false;
    m_IsFever = false;
    m_PerfectHit = 0.0f;
    m_Combo = 0;
    m_BarrierCount = 0.0f;
    m_ReviveCount = 0.0f;
    m_AbsoluteHitCount = 0.0f;
    m_FeverGainMultiplier = 1.0f;
    m_EnemyKilled = 0;
    m_Level = 0;
    m_Timer = m_DefaultTimer;
    m_CurrentHealthPoint = m_HealthPoint;
    m_CurrentTimer = m_DefaultTimer;
}

// Only draws the current health; the refill has to happen before.
void Player_GameObject::f_ResetHealth()
{
    UIManager_Manager::m_Instance->f_SetHpBar(m_CurrentHealthPoint);
}

void Player_GameObject::f_SetHP(int p_HP)
{
    m_CurrentHealthPoint = static_cast<float>(p_HP);
}

// ---- Potions and skin powers ----------------------------------------------------------------------------

void Player_GameObject::f_CheckBuff()
{
    m_FeverGainEffect->setActive(m_FeverGain * m_FeverGainMultiplier > 1.0f);
    if (m_BarrierCount > 0.0f)
    {
        m_Barrier->setActive(true);
    }
    else if (m_Barrier->activeInHierarchy())
    {
        // Runs once per loss of the barrier, because the object is inactive afterwards. The break
        // effect is limited to a running match, so a barrier cleared on the way to the menu goes
        // quietly.
        m_Barrier->setActive(false);
        if (GameManager_Manager::m_Instance->m_GameState == GAME_STATE::GAME)
        {
            m_BarrierAfterEffect->setActive(true);
        }
    }
}

void Player_GameObject::f_OnRevived()
{
    scheduler().start(ie_Revive());
}

engine::Routine Player_GameObject::ie_Revive()
{
    m_Revive->setActive(true);
    co_return;
}

void Player_GameObject::f_OnAbsoluteHit(float)
{
    m_PrecisionLeft->setActive(false);
    m_PrecisionRight->setActive(false);
    const Enemy_GameObject* front = f_FrontEnemy();
    if (front->gameObject()->transform().position().x > gameObject()->transform().position().x)
    {
        m_PrecisionRight->setActive(true);
    }
    else
    {
        m_PrecisionLeft->setActive(true);
    }
}

void Player_GameObject::f_CheckAndroid()
{
    if (!m_IsAndroid || m_IsFever || m_AndroidHit < 20)
    {
        return;
    }
    // Zeroed whether or not the roll succeeds, so the next chance takes another 20 taps outside
    // fever.
    m_AndroidHit = 0;
    // f_PlayRandom uses the same call's result as an index, which implies 0 to 99 here, so 21 of
    // 100 outcomes pass.
    if (platform().random->integer(100) <= 20)
    {
        f_BombBeyond();
    }
}

void Player_GameObject::f_BombBeyond()
{
    scheduler().start(ie_Bommbing());
}

engine::Routine Player_GameObject::ie_Bommbing()
{
    GameManager_Manager& match = *GameManager_Manager::m_Instance;
    // Remembered because the match can end during the wait and another one may have filled the
    // queue by then, so an empty queue alone would not tell.
    const int serial = match.m_MatchSerial;
    m_Bombing = true;
    m_AndroidEffect->setActive(false);
    m_AndroidEffect->setActive(true);
    co_await engine::Seconds{0.25};
    // A match that was abandoned or ended meanwhile has an empty queue: the bombing skips its remaining steps.
    for (int step = 0; step < 6; ++step)
    {
        if (match.m_MatchSerial != serial || match.m_ListActiveEnemies.empty())
        {
            m_Bombing = false;
            co_return;
        }
        // There is no wait between steps, so all six fall in one frame. With the clock held they
        // share one band, unless the gauge fills midway and the rest score as fever. Combo and
        // kills stay as they are, since f_CheckTiming is not called.
        Enemy_GameObject* front = match.m_ListActiveEnemies.front();
        f_CheckScore(front);
        Explosion_Manager::m_Instance->f_SpawnExplosion(front->gameObject()->transform().position());
        match.f_NextLine(front);
    }
    co_await engine::Seconds{1.0};
    m_Bombing = false;
}

bool Player_GameObject::f_CheckMaster()
{
    if (!m_IsGrandMaster)
    {
        return false;
    }
    // Outcomes 51 to 99 spare the health, 49 in 100.
    if (platform().random->integer(100) >= 51)
    {
        m_MasterEffect->setActive(false);
        m_MasterEffect->setActive(true);
        return true;
    }
    return false;
}

// ---- Helpers ----------------------------------------------------------------------------------------------

void Player_GameObject::f_PlayRandom(const std::vector<const engine::AudioClip*>& p_Clips)
{
    if (!p_Clips.empty())
    {
        const int pick = platform().random->integer(static_cast<int>(p_Clips.size()));
        Audio_Manager::m_Instance->f_PlayOneShot(p_Clips[static_cast<std::size_t>(pick)]);
    }
}

bool Player_GameObject::f_EnemyStandsRight(const Enemy_GameObject* p_Enemy) const
{
    // An enemy at the hero's own x counts as right, which agrees with f_CallFX.
    return p_Enemy->gameObject()->transform().position().x >= gameObject()->transform().position().x;
}

// The queue must not be empty, since front on an empty vector is undefined behaviour.
Enemy_GameObject* Player_GameObject::f_FrontEnemy() const
{
    return GameManager_Manager::m_Instance->m_ListActiveEnemies.front();
}
