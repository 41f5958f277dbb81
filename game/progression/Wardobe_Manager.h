#pragma once
// The wardrobe's controller. This build holds the skin records in display order, answers which skin is
// equipped, and dresses the hero in a skin: its animation set, hit sounds, strike-cycle length and powers.
#include "engine/core/Component.h"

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
};
