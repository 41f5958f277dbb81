#pragma once
// One authored wardrobe skin: its price, its animation set and hit sounds, the effect numbers the screens and
// the hit effects use, and the power flags the match reads (Crimson, Android, Grand Master).
#include "engine/core/Component.h"
#include "game/match/enumerator/Enumerator.h"

#include <string>
#include <vector>

namespace engine
{
class AnimatorController;
class AudioClip;
} // namespace engine

class Clothes_Scriptable : public engine::Behaviour<Clothes_Scriptable>
{
public:
    // Equals the record's position in the wardrobe list: the equipped number is used as a list index.
    int m_ID = 0;
    bool m_Locked = true;
    bool m_ComingSoon = false;
    float m_Price = 0.0f;
    int m_FragPrice = 0;
    Enumerator::FRAGMENT_TYPE m_Type = Enumerator::FRAGMENT_TYPE::BEGINNER;
    const engine::AnimatorController* m_Animator = nullptr;
    int m_IdleFXId = 0;
    int m_TapFXId = 0;
    int m_MaxHit = 4;
    std::string m_DescriptionLore;
    std::string m_DescEffect;
    std::vector<const engine::AudioClip*> m_HitAudio;
    bool m_IsCrimson = false;
    bool m_IsAndroid = false;
    bool m_IsGrandMaster = false;
};
