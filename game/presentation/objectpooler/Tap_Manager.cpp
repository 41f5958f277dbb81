/*
 * Turns a pointer release into a pooled effect: update converts the screen position through the UI
 * camera, and f_Spawn takes an object, starts its timer and places it.
 */
#include "game/presentation/objectpooler/Tap_Manager.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

Tap_Manager* Tap_Manager::m_Instance = nullptr;

void Tap_Manager::awake()
{
    m_Instance = this;
}

void Tap_Manager::update()
{
    const engine::Input& input = *platform().input;
    if (input.pointerReleased())
    {
        f_Spawn(m_UiCam->screenToWorld(input.pointerPosition()));
    }
}

void Tap_Manager::f_Spawn(engine::Vec3 p_Pos)
{
    t_Temp = f_SpawnObject();
    engine::GameObject* effect = t_Temp->gameObject();
    // The pool hands the object over already active, so it has to be switched off for the
    // activation below to be a real change.
    effect->setActive(false);
    effect->setParent(m_Parent, true);
    // Activation does not start this effect's timer, so each spawn has to.
    t_Temp->f_Init();
    // The effect always sits at depth 100, in front of the play area.
    effect->transform().setPosition(engine::Vec3(p_Pos.x, p_Pos.y, 100.0f));
    // The deactivate/activate pair restarts the effect.
    effect->setActive(true);
}

std::unique_ptr<engine::Component> Tap_Manager::clone() const
{
    return std::make_unique<Tap_Manager>(*this);
}

void Tap_Manager::remapReferences(const engine::CloneMap& p_Map)
{
    PoolingManager_Manager::remapReferences(p_Map);
    m_Parent = p_Map.remap(m_Parent);
    t_Temp = p_Map.remap(t_Temp);
}
