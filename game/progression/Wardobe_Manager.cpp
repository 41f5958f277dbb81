#include "game/progression/Wardobe_Manager.h"

#include "engine/animation/Animator.h"
#include "game/match/Player_GameObject.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Clothes_Scriptable.h"

Wardobe_Manager* Wardobe_Manager::m_Instance = nullptr;

void Wardobe_Manager::awake()
{
    m_Instance = this;
}

Clothes_Scriptable* Wardobe_Manager::f_GetEquippedSkin() const
{
    return m_Clothes.at(static_cast<std::size_t>(Player_Manager::m_Instance->m_EquipedClothes));
}

void Wardobe_Manager::f_WearSkin(int p_ID)
{
    const Clothes_Scriptable& skin = *m_Clothes.at(static_cast<std::size_t>(p_ID));
    Player_Manager::m_Instance->m_EquipedClothes = p_ID;
    Player_GameObject& hero = *Player_GameObject::m_Instance;
    hero.m_PlayerHitClip = skin.m_HitAudio;
    hero.m_IsCrimson = skin.m_IsCrimson;
    hero.m_IsAndroid = skin.m_IsAndroid;
    hero.m_IsGrandMaster = skin.m_IsGrandMaster;
    hero.m_MaxHit = skin.m_MaxHit;
    if (skin.m_Animator != nullptr)
    {
        hero.m_Animator->setController(skin.m_Animator);
    }
}
