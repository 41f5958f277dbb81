#pragma once
// The match-start countdown overlay's component. The overlay's animation calls it in a fixed order: at its
// start f_StartCountdown spends one energy and readies the hero with the worn potions and the upgrades; on
// each count f_PlayCountDown ticks; at its end f_CountdownDone hides the overlay, plays the start sound and
// starts the match. The energy is spent when the countdown begins, so an interrupted countdown keeps it spent.
#include "engine/core/Component.h"

namespace engine
{
class AudioClip;
class GameObject;
} // namespace engine

class Start_Gameobject : public engine::Behaviour<Start_Gameobject>
{
public:
    static Start_Gameobject* m_Instance;

    engine::GameObject* m_Parent = nullptr;
    const engine::AudioClip* m_CountdownClip = nullptr;
    const engine::AudioClip* m_StartClip = nullptr;

    void awake() override;

    void f_StartCountdown();
    void f_PlayCountDown();
    void f_CountdownDone();
};
