#pragma once
// A self-deactivating effect started by its own activation: each time its object becomes active it restarts a
// timer of m_Timer seconds of game time, run under the tag "Particle" followed by m_ID, and deactivates when
// the timer ends. Effects that can be active at the same time need different m_ID values, since activating
// one stops every timer of its tag.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>

class CasualParticle_Gameobject : public engine::Behaviour<CasualParticle_Gameobject>
{
public:
    float m_Timer = 1.0f;
    int m_ID = 0;

    void onEnable() override;

private:
    engine::Routine ie_Deactivate();

    // The tag text, rebuilt only when m_ID changes, so that restarting an effect allocates nothing.
    std::string t_Tag;
    int t_TagID = 0;
    bool t_TagBuilt = false;
};
