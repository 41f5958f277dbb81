#pragma once
// Tags a scene object with an integer id, so that a list of such objects can show the one with a given id:
// the reward popup's icons (one per reward kind) and the front end's menu panels.
#include "engine/core/Component.h"

class StartMenu_Gameobject : public engine::Behaviour<StartMenu_Gameobject>
{
public:
    int m_ID = 0;

    // Shows this object when p_ID is its id, hides it otherwise.
    void f_CheckID(int p_ID);
};
