/*
 * Moves skin state between three places: the records in m_Clothes, the equipped number in
 * Player_Manager and the live hero. Loading a stored number checks it and passes it to f_WearSkin,
 * which updates the profile and the hero together; saving reads the profile and the records back
 * out. A skin is known by its index in m_Clothes, so reordering that list changes what stored data
 * refers to.
 */
#include "game/progression/Wardobe_Manager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/backend/PlayerData_Manager.h"
#include "game/match/Player_GameObject.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Clothes_Scriptable.h"

#include <charconv>

Wardobe_Manager* Wardobe_Manager::m_Instance = nullptr;

void Wardobe_Manager::awake()
{
    m_Instance = this;
}

Clothes_Scriptable* Wardobe_Manager::f_GetEquippedSkin() const
{
    // at() throws for a number outside the list; a negative one becomes a huge index and throws
    // too.
    return m_Clothes.at(static_cast<std::size_t>(Player_Manager::m_Instance->m_EquipedClothes));
}

void Wardobe_Manager::f_WearSkin(int p_ID)
{
    // Looked up before anything is written, so a bad id throws with profile and hero unchanged.
    const Clothes_Scriptable& skin = *m_Clothes.at(static_cast<std::size_t>(p_ID));
    Player_Manager::m_Instance->m_EquipedClothes = p_ID;
    Player_GameObject& hero = *Player_GameObject::m_Instance;
    hero.m_PlayerHitClip = skin.m_HitAudio;
    hero.m_IsCrimson = skin.m_IsCrimson;
    hero.m_IsAndroid = skin.m_IsAndroid;
    hero.m_IsGrandMaster = skin.m_IsGrandMaster;
    hero.m_MaxHit = skin.m_MaxHit;
    // A skin without its own controller leaves the hero's current one in place.
    if (skin.m_Animator != nullptr)
    {
        hero.m_Animator->setController(skin.m_Animator);
    }
}

void Wardobe_Manager::f_SaveSkinData()
{
    PlayerData_Manager& data = *PlayerData_Manager::m_Instance;
    data.f_UpdatePlayerAvatarList("EquippedSkin",
                                  std::to_string(Player_Manager::m_Instance->m_EquipedClothes));
    // Owned, locked, owned gives "101".
    std::string list;
    for (const Clothes_Scriptable* skin : m_Clothes)
    {
        list += skin->m_Locked ? '0' : '1';
    }
    data.f_UpdatePlayerAvatarList("SkinList", list);
}

void Wardobe_Manager::f_LoadSkinData(const std::string& p_Key)
{
    // Stops at the shorter of the two: "10" on three skins unlocks the first, locks the second and
    // leaves the third.
    for (std::size_t i = 0; i < p_Key.size() && i < m_Clothes.size(); ++i)
    {
        m_Clothes[i]->m_Locked = p_Key[i] == '0';
    }
    if (p_Key.size() > m_Clothes.size())
    {
        platform().log->error("wardrobe: the stored skin list \"" + p_Key +
                              "\" is longer than the wardrobe's " + std::to_string(m_Clothes.size()) +
                              " skins; the extra entries are ignored");
    }
}

void Wardobe_Manager::f_LoadEquipedSkinData(const std::string& p_ID)
{
    int id = 0;
    const auto [end, error] = std::from_chars(p_ID.data(), p_ID.data() + p_ID.size(), id);
    // from_chars stops at the first character that is not part of the number, so the end check
    // refuses "3x"; empty text fails through the error code.
    if (error != std::errc() || end != p_ID.data() + p_ID.size() || id < 0 ||
        id >= static_cast<int>(m_Clothes.size()))
    {
        platform().log->error(
            "wardrobe: the stored equipped skin \"" + p_ID + "\" is not a skin number from 0 to " +
            std::to_string(static_cast<int>(m_Clothes.size()) - 1) + "; the current skin stays on");
        return;
    }
    m_CurrentID = id;
    f_WearSkin(id);
}
