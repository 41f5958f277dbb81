/*
 * Settles which backend the game talks to, opens the outside services on it and drives them from
 * the main loop. f_Open starts the embedded title service only when the options name neither an
 * address nor a title, then builds the PlayFab client, the sign-in, the cloud app and messaging.
 * f_Poll lets them deliver their answers and writes out the lines that the title service's threads
 * have queued under a mutex. It and f_Busy do nothing until the client exists, so both may be
 * called before f_Open.
 */
#include "scenes/BackendServices.h"

#include "engine/app/Options.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "services/firebase/LocalFirebaseApp.h"
#include "services/firebase/LocalMessaging.h"
#include "services/playfab/Client.h"
#include "services/playgames/LocalPlayGames.h"
#include "titleserver/Clock.h"
#include "titleserver/TitleService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{
// The local sign-in's account, from the optional file; a file that cannot be read as one is an error.
std::optional<services::playgames::LocalAccount> playGamesAccount(const std::filesystem::path& p_File)
{
    if (!std::filesystem::exists(p_File))
    {
        return std::nullopt;
    }
    std::ifstream in(p_File);
    // With exceptions switched off, malformed text parses to a discarded value, which is not an
    // object and so fails the test below.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    // contains() has to come before [], because reading an absent key of a const object is
    // undefined. {"accountId": "a1"} passes and gives an empty display name; {"accountId": 7} is
    // refused.
    if (!json.is_object() || !json.contains("accountId") || !json["accountId"].is_string() ||
        (json.contains("displayName") && !json["displayName"].is_string()))
    {
        throw std::runtime_error(
            p_File.string() + ": expected {\"accountId\": \"...\", \"displayName\": \"...\"} (both strings)");
    }
    return services::playgames::LocalAccount{json["accountId"].get<std::string>(),
                                             json.value("displayName", std::string())};
}
} // namespace

// The clock is made here so that f_ServiceClock works before f_Open; being declared ahead of the
// service, it is also destroyed after it.
BackendServices::BackendServices() : m_ServiceClock(std::make_unique<titleserver::Clock>()) {}

BackendServices::~BackendServices()
{
    // The client's transfers end before the service they talk to.
    m_Messaging.reset();
    m_Client.reset();
    if (m_Service)
    {
        // The log callback uses the mutex and the line list, which are declared after m_Service
        // and so destroyed before it; the service has to stop while they still exist.
        m_Service->stop();
    }
}

std::filesystem::path BackendServices::f_DataFolder(const engine::Options& p_Options)
{
    return p_Options.dataDir.empty() ? engine::DataFolder::defaultRoot()
                                     : std::filesystem::path(p_Options.dataDir);
}

void BackendServices::f_Open(const engine::Options& p_Options, const std::filesystem::path& p_DataFolder,
                             engine::Log& p_Log)
{
    if (f_IsOpen())
    {
        return;
    }
    m_Log = &p_Log;
    services::playfab::ClientSettings settings;
    std::string inbox;
    if (!p_Options.backend.empty())
    {
        settings.baseUrl = p_Options.backend;
        settings.titleId =
            p_Options.titleId.empty() ? titleserver::TitleConfig::defaults().titleId : p_Options.titleId;
        inbox = p_Options.backend;
    }
    else if (!p_Options.titleId.empty())
    {
        // Only the title is named: the base address keeps the client settings' default and
        // messaging gets an empty inbox address.
        settings.titleId = p_Options.titleId;
    }
    else
    {
        try
        {
            m_Service = std::make_unique<titleserver::TitleService>(
                titleserver::TitleConfig::defaults(), (p_DataFolder / kDatabaseFile).string(),
                *m_ServiceClock,
                [this](std::string_view p_Line)
                {
                    const std::lock_guard lock(m_ServiceLogMutex);
                    m_ServiceLog.emplace_back(p_Line);
                });
            // Port 0 lets the system pick a free port, so the base address is read only after this
            // call.
            m_Service->start(0);
        }
        catch (const std::exception& e)
        {
            // Dropping the service leaves f_TitleService null and f_IsOpen false, so f_Open can be
            // tried again.
            m_Service.reset();
            throw std::runtime_error(std::string("the embedded title service cannot start: ") + e.what());
        }
        settings.baseUrl = m_Service->baseUrl();
        settings.titleId = m_Service->config().titleId;
        inbox = settings.baseUrl;
    }
    try
    {
        // No log of its own: the error sink writes the one line each failure gets.
        m_Client = std::make_unique<services::playfab::Client>(settings);
    }
    catch (const std::invalid_argument& e)
    {
        throw std::runtime_error(std::string("the backend settings cannot work: ") + e.what());
    }
    services::playgames::LocalPlayGamesSettings signIn;
    signIn.account = playGamesAccount(p_DataFolder / kPlayGamesFile);
    m_PlayGames = std::make_unique<services::playgames::LocalPlayGames>(signIn, p_Log);
    m_Firebase =
        std::make_unique<services::firebase::LocalFirebaseApp>(services::firebase::LocalFirebaseSettings{});
    services::firebase::LocalMessagingSettings messaging;
    messaging.dataFolder = p_DataFolder;
    messaging.inboxUrl = inbox;
    m_Messaging = std::make_unique<services::firebase::LocalMessaging>(messaging, p_Log);
}

void BackendServices::f_Poll()
{
    if (!f_IsOpen())
    {
        return;
    }
    std::vector<std::string> lines;
    {
        const std::lock_guard lock(m_ServiceLogMutex);
        // Swapping keeps the lock short: the service's threads do not wait while lines are written
        // to the log.
        lines.swap(m_ServiceLog);
    }
    for (const std::string& line : lines)
    {
        m_Log->error("title service: " + line);
    }
    m_Client->poll();
    m_PlayGames->poll();
    m_Messaging->poll();
}

bool BackendServices::f_Busy() const
{
    return f_IsOpen() && m_Client->inFlight() > 0;
}
