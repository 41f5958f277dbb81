/*
 * Writes values from the match and the player profile straight into labels, gauges, icons and
 * overlays. Gauge fills are ratios of an amount to its maximum, so callers must pass a maximum
 * other than zero. Health changes pick their icon through f_Icon, and the enemy timer is carried
 * from world space through the screen into the UI camera's space. The berry label alone depends on
 * an earlier call, through the last value it showed.
 */
#include "game/presentation/UIManager_Manager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/GameManager_Manager.h"

#include <algorithm>

UIManager_Manager* UIManager_Manager::m_Instance = nullptr;

void UIManager_Manager::awake()
{
    m_Instance = this;
}

void UIManager_Manager::f_SetScoreText(const std::string& p_Score)
{
    m_Score->text = p_Score;
    // The label pops on every change when the layout gives it an animator.
    if (auto* pop = m_Score->gameObject()->getComponent<engine::Animator>())
    {
        pop->setTrigger("Pop");
    }
}

void UIManager_Manager::f_SetComboText(const std::string& p_Text)
{
    if (m_ComboCount->text != p_Text)
    {
        m_ComboCount->text = p_Text;
    }
}

void UIManager_Manager::f_SetFeverFillBar(float p_FillAmount, float p_MaxAmount)
{
    // Both gauges receive the same fill, so f_ChangeFever can swap them without a jump in the
    // level shown.
    const float fill = p_FillAmount / p_MaxAmount;
    m_FeverFillBar->fillAmount = fill;
    m_NormalFillBar->fillAmount = fill;
}

void UIManager_Manager::f_ChangeFever(bool p_Fever)
{
    m_FeverBar->setActive(p_Fever);
    m_NormalBar->setActive(!p_Fever);
}

void UIManager_Manager::f_SetHpBar(float)
{
    // The health passed in is not used; the whole row plays its gain animation.
    for (engine::Animator* icon : m_HPIcon)
    {
        icon->play("Gain");
    }
}

void UIManager_Manager::f_MinHp(float p_Health)
{
    platform().log->info(engine::NumberFormat::general(static_cast<double>(p_Health)));
    // Given the health left after a loss, the value is the zero-based index of the icon just
    // emptied: 2 left plays the third icon.
    if (engine::Animator* icon = f_Icon(static_cast<int>(p_Health)))
    {
        icon->play("Loss");
    }
}

void UIManager_Manager::f_AddHP(float p_Health)
{
    // The new health counts the regained icon, hence the minus one: reaching 3 plays index 2, the
    // same icon f_MinHp(2) emptied.
    if (engine::Animator* icon = f_Icon(static_cast<int>(p_Health) - 1))
    {
        icon->play("Gain");
    }
}

void UIManager_Manager::f_SetContinueTimerFill(float m_CurrentTimer, float m_MaxTimer)
{
    // The ring shows what remains: a timer of 2 out of 5 fills 0.6, and it is empty when the timer
    // reaches the maximum.
    m_ContinueTimerFill->fillAmount = (m_MaxTimer - m_CurrentTimer) / m_MaxTimer;
}

void UIManager_Manager::f_BerryTextUpdate(int p_Berry)
{
    // The flag lets the first call through even for a balance of 0, which equals the initial
    // t_ShownBerry.
    if (t_BerryShown && t_ShownBerry == p_Berry)
    {
        return;
    }
    m_BerryPriceText->text = engine::NumberFormat::whole(static_cast<double>(p_Berry));
    t_ShownBerry = p_Berry;
    t_BerryShown = true;
}

void UIManager_Manager::f_LoadinStart()
{
    m_LoadingScreen->setActive(true);
}

void UIManager_Manager::f_LoadingFinish()
{
    m_LoadingScreen->setActive(false);
}

void UIManager_Manager::f_SetTimerFillBar(float p_FillAmount, float p_MaxAmount, Enemy_GameObject* p_Enemy)
{
    const float r = p_FillAmount / p_MaxAmount;
    // m_TimerType needs three sprites, ordered from fullest to emptiest; a ratio of 0.5 picks the
    // second.
    if (r >= 0.67f)
    {
        m_TimerFillBar->sprite = m_TimerType[0];
    }
    else if (r >= 0.33f)
    {
        m_TimerFillBar->sprite = m_TimerType[1];
    }
    else
    {
        m_TimerFillBar->sprite = m_TimerType[2];
    }
    m_TimerFillBar->fillAmount = r;

    // Compares the address of the list, not its contents, so an enemy on any list other than
    // m_LeftGrids gets m_Position2.
    engine::GameObject* anchor =
        p_Enemy->m_ListGrids == &GameManager_Manager::m_Instance->m_LeftGrids ? m_Position1 : m_Position2;
    // The world camera is the first one the renderer finds; the gauge's camera unprojects the point again.
    const engine::Camera* world = scene()->findComponent<engine::Camera>();
    const engine::Vec2 screen = world->worldToScreen(anchor->transform().position());
    const engine::Vec3 point = m_UICam->screenToWorld(screen);
    // Only x and y come from the unprojected point; the fixed z keeps the gauge at one depth.
    t_Vector = engine::Vec3(point.x, point.y, 100.0f);
    m_TimerFill->transform().setPosition(t_Vector);
}

engine::Animator* UIManager_Manager::f_Icon(int p_Index) const
{
    // Must come before the clamp, whose upper bound would be -1 for an empty row. Callers test for
    // the null.
    if (m_HPIcon.empty())
    {
        return nullptr;
    }
    const int last = static_cast<int>(m_HPIcon.size()) - 1;
    // With three icons, index 5 gives the last one and -1 the first.
    return m_HPIcon[static_cast<std::size_t>(std::clamp(p_Index, 0, last))];
}
