/*
 * Restarts prepared effect objects for a strike on either side. Plain strikes go through f_Side,
 * which picks by the equipped skin, while the Android and Ninja series go through f_Series, which
 * picks by hit count. Both fetch their entry with f_Entry, so a bad index is logged and nothing is
 * played for it.
 */
#include "game/presentation/FX_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/progression/Clothes_Scriptable.h"
#include "game/progression/Wardobe_Manager.h"

#include <string>

namespace
{
// Switching off first matters when the effect is still active from an earlier strike.
void restart(engine::GameObject* p_Object)
{
    p_Object->setActive(false);
    p_Object->setActive(true);
}
} // namespace

FX_Manager* FX_Manager::m_Instance = nullptr;

void FX_Manager::awake()
{
    m_Instance = this;
}

void FX_Manager::f_Left(bool p_Fever)
{
    f_Side(p_Fever, m_WoodLeft, m_LeftAttackHitEffect, m_LeftAttackFeverEffect, m_BorkaLeftEffect);
}

void FX_Manager::f_Right(bool p_Fever)
{
    f_Side(p_Fever, m_WoodRight, m_RightAttackHitEffect, m_RightAttackFeverEffect, m_BorkaRightEffect);
}

void FX_Manager::f_LeftAndroid(int p_HitCount)
{
    f_Series(m_LeftAndroid, p_HitCount, "m_LeftAndroid");
}

void FX_Manager::f_RightAndroid(int p_HitCount)
{
    f_Series(m_RightAndroid, p_HitCount, "m_RightAndroid");
}

void FX_Manager::f_LeftNinja(int p_HitCount)
{
    f_Series(m_LeftNinja, p_HitCount, "m_LeftNinja");
}

void FX_Manager::f_RightNinja(int p_HitCount)
{
    f_Series(m_RightNinja, p_HitCount, "m_RightNinja");
}

void FX_Manager::f_LeftBehind()
{
    restart(m_LeftBehind);
}

void FX_Manager::f_RightBehind()
{
    restart(m_RightBehind);
}

// Switches off the side's whole set before choosing, so a change of skin or fever state leaves no
// earlier effect showing beside the new one.
void FX_Manager::f_Side(bool p_Fever, engine::GameObject* p_Wood,
                        const std::vector<engine::GameObject*>& p_Hit,
                        const std::vector<engine::GameObject*>& p_Fevers,
                        const std::vector<engine::GameObject*>& p_Borka)
{
    p_Wood->setActive(false);
    // Entries of the hit and fever lists are used unchecked and must not be null; only p_Borka may
    // have gaps.
    for (engine::GameObject* effect : p_Hit)
    {
        effect->setActive(false);
    }
    for (engine::GameObject* effect : p_Fevers)
    {
        effect->setActive(false);
    }
    for (engine::GameObject* effect : p_Borka)
    {
        if (effect != nullptr)
        {
            effect->setActive(false);
        }
    }
    const int n = Wardobe_Manager::m_Instance->f_GetEquippedSkin()->m_TapFXId;
    // A missing hero effect is normal and passes silently, whereas a strike effect index outside
    // its list is logged below.
    if (n >= 0 && n < static_cast<int>(p_Borka.size()) && p_Borka[static_cast<std::size_t>(n)] != nullptr)
    {
        p_Borka[static_cast<std::size_t>(n)]->setActive(true);
    }
    if (engine::GameObject* strike = f_Entry(p_Fever ? p_Fevers : p_Hit, n, "strike effect"))
    {
        strike->setActive(true);
    }
    p_Wood->setActive(true);
}

// Hit counts start at 1: hit 1 plays index 0, while a count of 0 becomes index -1, which is logged
// and plays nothing.
void FX_Manager::f_Series(const std::vector<engine::GameObject*>& p_List, int p_HitCount, const char* p_Name)
{
    if (engine::GameObject* effect = f_Entry(p_List, p_HitCount - 1, p_Name))
    {
        restart(effect);
    }
}

engine::GameObject* FX_Manager::f_Entry(const std::vector<engine::GameObject*>& p_List, int p_Index,
                                        const char* p_Name)
{
    if (p_Index >= 0 && p_Index < static_cast<int>(p_List.size()))
    {
        return p_List[static_cast<std::size_t>(p_Index)];
    }
    platform().log->error(std::string("FX_Manager: no ") + p_Name + " at index " + std::to_string(p_Index));
    return nullptr;
}
