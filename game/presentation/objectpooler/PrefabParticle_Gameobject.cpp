/*
 * Counts down only after f_Init, then deactivates the object; activation alone starts no timer.
 */
#include "game/presentation/objectpooler/PrefabParticle_Gameobject.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Scheduler.h"

void PrefabParticle_Gameobject::f_Init()
{
    scheduler().start(ie_Deactivate());
}

engine::Routine PrefabParticle_Gameobject::ie_Deactivate()
{
    co_await engine::Seconds{m_Timer};
    gameObject()->setActive(false);
}
