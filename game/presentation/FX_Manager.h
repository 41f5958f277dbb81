#pragma once
// Plays the visual effects of the hero's strikes. The effects are scene objects laid out in advance, one set
// per side; playing one means deactivating its object and activating it again, which restarts it (the effects
// end themselves). Which effect of a set plays follows the equipped skin's tap-effect number; the Android and
// the Ninja (grand-master) skins also have a series indexed by the hero's hit count.
#include "engine/core/Component.h"

#include <vector>

namespace engine
{
class GameObject;
}

class FX_Manager : public engine::Behaviour<FX_Manager>
{
public:
    static FX_Manager* m_Instance;

    std::vector<engine::GameObject*> m_RightAttackHitEffect;
    std::vector<engine::GameObject*> m_LeftAttackHitEffect;
    std::vector<engine::GameObject*> m_LeftAttackFeverEffect;
    std::vector<engine::GameObject*> m_RightAttackFeverEffect;
    std::vector<engine::GameObject*> m_BorkaLeftEffect;  // null entries (or a short list): no hero effect
    std::vector<engine::GameObject*> m_BorkaRightEffect; // likewise
    std::vector<engine::GameObject*> m_LeftAndroid;
    std::vector<engine::GameObject*> m_RightAndroid;
    std::vector<engine::GameObject*> m_LeftNinja;
    std::vector<engine::GameObject*> m_RightNinja;
    engine::GameObject* m_LeftBehind = nullptr;
    engine::GameObject* m_RightBehind = nullptr;
    engine::GameObject* m_WoodLeft = nullptr;
    engine::GameObject* m_WoodRight = nullptr;

    void awake() override;

    void f_Left(bool p_Fever);
    void f_Right(bool p_Fever);
    void f_LeftAndroid(int p_HitCount);
    void f_RightAndroid(int p_HitCount);
    void f_LeftNinja(int p_HitCount);
    void f_RightNinja(int p_HitCount);
    void f_LeftBehind();
    void f_RightBehind();

private:
    void f_Side(bool p_Fever, engine::GameObject* p_Wood, const std::vector<engine::GameObject*>& p_Hit,
                const std::vector<engine::GameObject*>& p_Fevers,
                const std::vector<engine::GameObject*>& p_Borka);
    void f_Series(const std::vector<engine::GameObject*>& p_List, int p_HitCount, const char* p_Name);
    // A list entry by index; a number outside the list is a scene fault, logged once per call and skipped.
    engine::GameObject* f_Entry(const std::vector<engine::GameObject*>& p_List, int p_Index,
                                const char* p_Name);
};
