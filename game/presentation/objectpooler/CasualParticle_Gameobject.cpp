/*
 * Restarts a tagged countdown on each activation and hides the object when it runs out.
 */
#include "game/presentation/objectpooler/CasualParticle_Gameobject.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Scheduler.h"

void CasualParticle_Gameobject::onEnable()
{
    if (!t_TagBuilt || t_TagID != m_ID)
    {
        t_Tag = "Particle" + std::to_string(m_ID);
        t_TagID = m_ID;
        t_TagBuilt = true;
    }
    // Stopping first keeps a timer left from an earlier activation from cutting this one short.
    scheduler().stopAll(t_Tag);
    scheduler().start(ie_Deactivate(), t_Tag);
}

engine::Routine CasualParticle_Gameobject::ie_Deactivate()
{
    co_await engine::Seconds{m_Timer};
    gameObject()->setActive(false);
}
