#pragma once
// Closes a match. Until the results panel exists, closing a match settles the match state and hands the
// player back to the main menu.
#include "engine/core/Component.h"

class PostGameManager_Manager : public engine::Behaviour<PostGameManager_Manager>
{
public:
    static PostGameManager_Manager* m_Instance;

    void awake() override;

    void f_EndGame();
};
