/*
 * Turns a PlayFab error into one log line and then takes the loading overlay down; callbacks reach
 * it through m_Instance, so awake() must run before any request can fail.
 */
#include "game/backend/PlayFab_Error.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/presentation/UIManager_Manager.h"
#include "services/playfab/PlayFabError.h"

PlayFab_Error* PlayFab_Error::m_Instance = nullptr;

void PlayFab_Error::awake()
{
    m_Instance = this;
}

void PlayFab_Error::f_OnPlayFabError(const services::playfab::PlayFabError& p_Error)
{
    platform().log->error(f_Describe(p_Error));
    UIManager_Manager::m_Instance->f_LoadingFinish();
}

std::string PlayFab_Error::f_Describe(const services::playfab::PlayFabError& p_Error)
{
    // Empty parts get a placeholder so the line keeps its shape. Operation "Login" with status
    // 400, error "InvalidParams" and code 1000 gives "PlayFab request Login failed: HTTP 400,
    // InvalidParams (1000)".
    std::string line = "PlayFab request " +
                       (p_Error.operation.empty() ? std::string("(unnamed)") : p_Error.operation) +
                       " failed: ";
    line +=
        p_Error.httpStatus > 0 ? "HTTP " + std::to_string(p_Error.httpStatus) : std::string("no HTTP answer");
    line += ", " + (p_Error.error.empty() ? std::string("(no error name)") : p_Error.error) + " (" +
            std::to_string(p_Error.errorCode) + ")";
    if (!p_Error.errorMessage.empty())
    {
        line += ": " + p_Error.errorMessage;
    }
    // Each problem gets its own bracket, so a field with two problems appears twice.
    for (const auto& [field, problems] : p_Error.errorDetails)
    {
        for (const std::string& problem : problems)
        {
            line += " [" + field + ": " + problem + "]";
        }
    }
    return line;
}
