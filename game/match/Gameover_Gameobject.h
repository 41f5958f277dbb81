#pragma once
// The game-over banner's component: once the banner has shown, it hands the match to the match controller,
// which offers the continue on the first call of a match and ends the match on any later one.
#include "engine/core/Component.h"

class Gameover_Gameobject : public engine::Behaviour<Gameover_Gameobject>
{
public:
    static Gameover_Gameobject* m_Instance;

    void awake() override;

    void f_Gameover();
};
