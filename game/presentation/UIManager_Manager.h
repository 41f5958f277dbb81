#pragma once
// The heads-up display of a match and the screen-wide indicators other parts drive: score, combo, the two
// fever gauges, the health icons, the continue ring, the berry label and the loading overlay. It keeps no
// game state: each operation is one immediate change of a display element, and the callers decide what to
// show and when.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

#include <string>
#include <vector>

namespace engine
{
class Animator;
class Camera;
class GameObject;
class Image;
class Label;
} // namespace engine

class Enemy_GameObject;

class UIManager_Manager : public engine::Behaviour<UIManager_Manager>
{
public:
    static UIManager_Manager* m_Instance;

    engine::Image* m_FeverFillBar = nullptr;
    engine::Image* m_NormalFillBar = nullptr;
    engine::Label* m_ComboCount = nullptr;
    engine::Label* m_Score = nullptr;
    engine::Label* m_BerryPriceText = nullptr;
    std::vector<engine::Animator*> m_HPIcon;
    std::vector<std::string> m_TimerType;
    engine::Image* m_TimerFillBar = nullptr;
    engine::Image* m_ContinueTimerFill = nullptr;
    engine::GameObject* m_TimerFill = nullptr;
    engine::GameObject* m_Position1 = nullptr;
    engine::GameObject* m_Position2 = nullptr;
    engine::GameObject* m_Combo = nullptr;
    engine::GameObject* m_NormalBar = nullptr;
    engine::GameObject* m_FeverBar = nullptr;
    engine::GameObject* m_LoadingScreen = nullptr;
    engine::Camera* m_UICam = nullptr;
    engine::Vec3 t_Vector;

    void awake() override;

    void f_SetScoreText(const std::string& p_Score);
    void f_SetComboText(const std::string& p_Text);
    void f_SetFeverFillBar(float p_FillAmount, float p_MaxAmount);
    void f_ChangeFever(bool p_Fever);
    void f_SetHpBar(float p_Health);
    void f_MinHp(float p_Health);
    void f_AddHP(float p_Health);
    void f_SetContinueTimerFill(float m_CurrentTimer, float m_MaxTimer);
    void f_BerryTextUpdate(int p_Berry);
    void f_LoadinStart();
    void f_LoadingFinish();
    void f_SetTimerFillBar(float p_FillAmount, float p_MaxAmount, Enemy_GameObject* p_Enemy);

private:
    // The icon a health value points at, kept inside the row: two losses in one frame or a debug key can ask
    // for an index past either end.
    engine::Animator* f_Icon(int p_Index) const;

    // The berry label changes only when the balance does, so the per-frame call formats nothing.
    int t_ShownBerry = 0;
    bool t_BerryShown = false;
};
