/*
 * Places a pooled explosion at a given point and activates it.
 */
#include "game/presentation/objectpooler/Explosion_Manager.h"

Explosion_Manager* Explosion_Manager::m_Instance = nullptr;

void Explosion_Manager::awake()
{
    m_Instance = this;
}

void Explosion_Manager::f_SpawnExplosion(engine::Vec3 p_Pos)
{
    t_Temp = f_SpawnObject();
    t_Temp->gameObject()->transform().setPosition(p_Pos);
    t_Temp->gameObject()->setActive(true);
}

std::unique_ptr<engine::Component> Explosion_Manager::clone() const
{
    // The copy still holds the original's pointers until remapReferences replaces them.
    return std::make_unique<Explosion_Manager>(*this);
}

void Explosion_Manager::remapReferences(const engine::CloneMap& p_Map)
{
    PoolingManager_Manager::remapReferences(p_Map);
    // The base remaps only its own members, so t_Temp needs its own line.
    t_Temp = p_Map.remap(t_Temp);
}
