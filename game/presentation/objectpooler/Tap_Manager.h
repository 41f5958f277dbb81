#pragma once
// The touch feedback: every frame in which the primary pointer is released, on any screen, a pooled tap
// effect is shown where the pointer was, and switches itself off after its timer.
#include "game/presentation/objectpooler/PoolingManager_Manager.h"
#include "game/presentation/objectpooler/PrefabParticle_Gameobject.h"

#include <memory>

namespace engine
{
class Camera;
}

class Tap_Manager : public ObjectPooler::PoolingManager_Manager<PrefabParticle_Gameobject>
{
public:
    static Tap_Manager* m_Instance;

    engine::Camera* m_UiCam = nullptr;
    engine::GameObject* m_Parent = nullptr;
    PrefabParticle_Gameobject* t_Temp = nullptr;

    void awake() override;
    void update() override;

    void f_Spawn(engine::Vec3 p_Pos);

    std::unique_ptr<engine::Component> clone() const override;
    void remapReferences(const engine::CloneMap& p_Map) override;
};
