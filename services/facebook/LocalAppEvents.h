#pragma once
// The local analytics client. Each activation and each logged event is appended to the events file as one
// JSON line: {"time": ISO 8601 from the device clock, "event": name, "valueToSum": number (when given),
// "parameters": {...}}; activations are the event "fb_mobile_activate_app". Initialisation completes on the
// next poll(), which the application calls once per frame with the unscaled frame time; covering screens
// (simulated by the settings or by setCovered) raise the hide-game callback there too. Calls before a
// successful initialisation, and names the analytics service would refuse, are logged and not written.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "services/facebook/AppEvents.h"
#include "services/facebook/LocalAppEventsSettings.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace services::facebook
{

class LocalAppEvents : public AppEvents
{
public:
    LocalAppEvents(LocalAppEventsSettings settings, const engine::Clock& clock, engine::Log& log);

    void init(InitDone onInitComplete, HideGame onHideGame) override;
    bool isInitialized() const override { return initialized_; }
    void activateApp() override;
    void logAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;

    void poll(double unscaledSeconds);
    // A covering screen comes up (true) or goes (false); the hide-game callback follows on the next poll.
    void setCovered(bool covered);

private:
    void write(nlohmann::json line);

    LocalAppEventsSettings settings_;
    const engine::Clock& clock_;
    engine::Log& log_;
    InitDone onInitComplete_;
    HideGame onHideGame_;
    bool initPending_ = false;
    bool initialized_ = false;
    double coverLeft_ = 0.0;
    std::vector<bool> shownChanges_;
};

} // namespace services::facebook
