#pragma once
// Lays out the match's effects from content/effects.json: the strike, fever, hero, series, wood and behind
// effects of both sides for FX_Manager, the hero's potion and power effects, the camera's combo lean, and the
// pools of tap rings and explosions with their templates. Every effect object starts inactive and switches
// itself off after its timer; objects that can be alive together get their own timer ids.
#include "engine/core/Vec.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine
{
class GameObject;
class Scene;
} // namespace engine

class CameraGameObject_GameObject;
class Explosion_Manager;
class FX_Manager;
class Player_GameObject;
class Tap_Manager;

class EffectsBuilder
{
public:
    // Reads the file at once; bad input throws ContentError.
    EffectsBuilder(engine::Scene& p_Scene, std::string p_Path);

    // Strike effects sit at the front line of each side; the art is drawn for the right and mirrored on the
    // left.
    void f_BuildStrikeEffects(FX_Manager& p_Fx, engine::Vec3 p_LeftFront, engine::Vec3 p_RightFront);
    void f_BuildHeroEffects(Player_GameObject& p_Hero);
    void f_SetCamera(CameraGameObject_GameObject& p_Camera);
    void f_BuildPools(Tap_Manager& p_Taps, Explosion_Manager& p_Explosions, engine::GameObject* p_Parent);

private:
    // One effect object: its sprite, mirrored for the left side, switched off; with a timer it switches
    // itself off after each activation, and with a controller name it plays that animation.
    engine::GameObject* f_Effect(const std::string& p_Name, const std::string& p_Sprite,
                                 engine::GameObject* p_Parent, engine::Vec3 p_Position, bool p_Mirror,
                                 float p_Timer, int p_Order, const std::string& p_Controller);

    engine::Scene& m_Scene;
    std::string m_Path;
    nlohmann::json m_Json;
    int t_NextID = 1;
};
