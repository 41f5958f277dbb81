#pragma once
// The wardrobe's controller. This build holds the skin records in display order, answers which skin is
// equipped, and dresses the hero in a skin: its animation set, hit sounds, strike-cycle length and powers.
#include "engine/core/Component.h"

#include <string>
#include <vector>

class Clothes_Scriptable;

class Wardobe_Manager : public engine::Behaviour<Wardobe_Manager>
{
public:
    static Wardobe_Manager* m_Instance;

    std::vector<Clothes_Scriptable*> m_Clothes;

    void awake() override;

    // The record at the profile's equipped number.
    Clothes_Scriptable* f_GetEquippedSkin() const;
    // Equips skin p_ID and copies it onto the hero, as leaving the wardrobe and loading the saved skin do.
    void f_WearSkin(int p_ID);

    // Saves "EquippedSkin" (the equipped number) and then "SkinList" (one character per skin in list order,
    // "0" locked, "1" owned), each as its own player-data write.
    void f_SaveSkinData();
    // Restores ownership from a stored "SkinList": "0" locks, any other character owns; skins beyond the text
    // keep their state.
    void f_LoadSkinData(const std::string& p_Key);
    // Restores and wears the stored "EquippedSkin". A value that is not a skin number of this wardrobe is
    // reported and the current skin stays on.
    void f_LoadEquipedSkinData(const std::string& p_ID);

private:
    // The skin on display.
    int m_CurrentID = 0;
};
