#pragma once
// One enemy of the queue. It stands on a line of its side, glides to the next line when the queue advances,
// shows the attack timer while it is at the front (reddening and trembling), and after leaving the queue plays
// its hit sequence, which pushes it back (f_Knockback) and finally returns it to the spawner's pool (f_getHit).
#include "engine/core/Vec.h"
#include "game/match/Character_GameObject.h"
#include "game/match/enumerator/Enumerator.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class SpriteRenderer;
} // namespace engine

class Enemy_GameObject : public Character_GameObject
{
public:
    Enumerator::ENEMY_TYPE m_Type = Enumerator::ENEMY_TYPE::NORMAL;
    // Between spawning and placing: the side (1 = left, otherwise right); after placing: the line index.
    int m_SpawnPositionIndex = 0;
    // The line anchors of the enemy's side: the match controller's left or right list.
    const std::vector<engine::GameObject*>* m_ListGrids = nullptr;
    float m_ScoreValue = 0.0f;
    // The picture sits on a child object, so the tremble can move it while the enemy itself glides.
    engine::SpriteRenderer* m_Sp = nullptr;
    // Glide speed in scene units per second.
    float m_MoveDuration = 5.0f;
    bool m_Right = false;
    float m_KnockbackSpeed = 1.0f;
    float m_ShakeSpeed = 1.0f;
    float m_AmountShake = 1.0f;
    engine::Vec3 t_Target;
    engine::Vec3 t_Vector;
    engine::Color t_Col;
    // The picture's draw order as built; nearer lines draw above it so the queue reads front to back.
    int t_Order = 0;

    std::unique_ptr<engine::Component> clone() const override;
    void remapReferences(const engine::CloneMap& p_Map) override;

    void awake() override;
    void update() override;

    void f_Init();
    void f_LineAssigned();
    void f_Move() override;
    void f_Flip(bool p_Right) override;
    void f_Timer(float p_Timer, float p_MaxTimer);
    void f_Knockback();
    void f_getHit();
};
