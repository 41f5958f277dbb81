#pragma once
// A self-deactivating effect started explicitly: f_Init() starts a timer of m_Timer seconds of game time, at
// the end of which the object deactivates (and so returns to its pool). Each call adds one timer; none is
// cancelled.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class PrefabParticle_Gameobject : public engine::Behaviour<PrefabParticle_Gameobject>
{
public:
    float m_Timer = 0.3f;

    void f_Init();

private:
    engine::Routine ie_Deactivate();
};
