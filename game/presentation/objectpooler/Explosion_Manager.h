#pragma once
// The explosions of timed-out and bombed enemies, from a pool. An explosion returns to the pool only because
// its template switches itself off when its effect ends; the pool starts no timer of its own.
#include "game/presentation/objectpooler/PoolingManager_Manager.h"
#include "game/presentation/objectpooler/PrefabParticle_Gameobject.h"

#include <memory>

class Explosion_Manager : public ObjectPooler::PoolingManager_Manager<PrefabParticle_Gameobject>
{
public:
    static Explosion_Manager* m_Instance;

    PrefabParticle_Gameobject* t_Temp = nullptr;

    void awake() override;

    void f_SpawnExplosion(engine::Vec3 p_Pos);

    std::unique_ptr<engine::Component> clone() const override;
    void remapReferences(const engine::CloneMap& p_Map) override;
};
