#pragma once
// The local analytics client: the file that receives one JSON line per event (in the data folder), whether
// initialisation succeeds, and an optional covering screen right after initialisation (the game is hidden for
// that many seconds of main-loop time, as while a login dialog is up).
#include <filesystem>

namespace services::facebook
{

struct LocalAppEventsSettings
{
    std::filesystem::path eventsFile;
    bool initSucceeds = true;
    double coverSecondsAfterInit = 0.0;
};

} // namespace services::facebook
