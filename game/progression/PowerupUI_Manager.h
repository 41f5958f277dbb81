#pragma once
// The powerup screen's controller. This build holds its records (the potion rows and records, the three
// upgrades, the default selection) and their persistence: upgrade levels go out as statistics, each potion's
// bought and worn flags as one player-data key of two characters ("1" or "0" each, bought first). The shop
// screen's panel and purchases come with the shop screens.
#include "engine/core/Component.h"

#include <string>
#include <vector>

class Buff_GameObject;
class PowerupCheckmark_Gameobject;

class PowerupUI_Manager : public engine::Behaviour<PowerupUI_Manager>
{
public:
    static PowerupUI_Manager* m_Instance;

    std::vector<PowerupCheckmark_Gameobject*> m_Potions;
    std::vector<Buff_GameObject*> m_ListPotions;
    Buff_GameObject* m_ScoreMultiplierBuff = nullptr;
    Buff_GameObject* m_HpGainUpBuff = nullptr;
    Buff_GameObject* m_FeverTimeBuff = nullptr;
    Buff_GameObject* m_DefaultPowerup = nullptr;

    void awake() override;

    void f_SaveDataBuff();
    void f_SaveDataPotion();
    void f_LoadDataPotion(const std::string& p_Type, const std::string& p_Key);
    void f_ResetPot();

    // The player-data key of a potion record, or empty for an upgrade.
    static std::string f_PotionKey(const Buff_GameObject& p_Buff);
    // The stored two characters of a potion record.
    static std::string f_PotionValue(const Buff_GameObject& p_Buff);
};
