#pragma once
// The outside services behind the game's backend components, owned for the life of the application: the
// PlayFab client, the local Play Games sign-in, the cloud services' dependency check and messaging, and,
// unless --backend or --title-id names another backend, the embedded title service (its database in the
// data folder, on a loopback port chosen at start). They open when the main scene is first built, once the
// data folder exists.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{
class Log;
class Options;
} // namespace engine

namespace services::firebase
{
class LocalFirebaseApp;
class LocalMessaging;
} // namespace services::firebase

namespace services::playfab
{
class Client;
}

namespace services::playgames
{
class LocalPlayGames;
}

namespace titleserver
{
class Clock;
class TitleService;
} // namespace titleserver

class BackendServices
{
public:
    static constexpr const char* kDatabaseFile = "title.db";
    // An optional file in the data folder naming the local Play Games account: {"accountId": ...,
    // "displayName":
    // ...}. Without it no account is signed in and the game logs in with the device identifier.
    static constexpr const char* kPlayGamesFile = "playgames.json";

    BackendServices();
    ~BackendServices();
    BackendServices(const BackendServices&) = delete;
    BackendServices& operator=(const BackendServices&) = delete;

    // Opens everything once (later calls do nothing); throws std::runtime_error with the reason when the
    // database is damaged, the service cannot listen or a setting is unusable.
    void f_Open(const engine::Options& p_Options, const std::filesystem::path& p_DataFolder,
                engine::Log& p_Log);
    bool f_IsOpen() const { return m_Client != nullptr; }

    // Main loop, once per frame: answers of the client and the sign-in, messages, the service's log lines.
    void f_Poll();
    bool f_Busy() const;

    services::playfab::Client* f_Client() const { return m_Client.get(); }
    services::playgames::LocalPlayGames* f_PlayGames() const { return m_PlayGames.get(); }
    services::firebase::LocalFirebaseApp* f_Firebase() const { return m_Firebase.get(); }
    services::firebase::LocalMessaging* f_Messaging() const { return m_Messaging.get(); }
    // The embedded service, null when another backend was named.
    titleserver::TitleService* f_TitleService() const { return m_Service.get(); }
    titleserver::Clock& f_ServiceClock() const { return *m_ServiceClock; }

    // The data folder the application uses, resolved from the options as the application does.
    static std::filesystem::path f_DataFolder(const engine::Options& p_Options);

private:
    engine::Log* m_Log = nullptr;
    std::unique_ptr<titleserver::Clock> m_ServiceClock;
    std::unique_ptr<titleserver::TitleService> m_Service;
    std::unique_ptr<services::playfab::Client> m_Client;
    std::unique_ptr<services::playgames::LocalPlayGames> m_PlayGames;
    std::unique_ptr<services::firebase::LocalFirebaseApp> m_Firebase;
    std::unique_ptr<services::firebase::LocalMessaging> m_Messaging;
    // The service logs from its own threads; its lines wait here for the main loop.
    mutable std::mutex m_ServiceLogMutex;
    std::vector<std::string> m_ServiceLog;
};
