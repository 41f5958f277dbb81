#pragma once
// The one error handler every backend request names. It writes one error line with what failed and why (the
// operation, the HTTP status, PlayFab's error name and number and its message; never a session ticket or a
// result) and turns the loading overlay off, so a failed request never leaves the screen covered. It retries
// nothing and changes no other state: the request's chain simply ends.
#include "engine/core/Component.h"

#include <string>

namespace services::playfab
{
struct PlayFabError;
}

class PlayFab_Error : public engine::Behaviour<PlayFab_Error>
{
public:
    static PlayFab_Error* m_Instance;

    void awake() override;

    void f_OnPlayFabError(const services::playfab::PlayFabError& p_Error);

    // The line written for an error.
    static std::string f_Describe(const services::playfab::PlayFabError& p_Error);
};
