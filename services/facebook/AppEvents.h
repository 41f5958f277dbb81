#pragma once
// App-event analytics as the game uses it: initialise the client once (with a completion callback and the
// hide-game callback, which says whether the game is shown while the client's own screens cover it), ask
// whether it is initialised, report the app's activation, and log named events with string parameters.
// Callbacks arrive on the main loop.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace services::facebook
{

class AppEvents
{
public:
    using InitDone = std::function<void()>;
    using HideGame = std::function<void(bool isGameShown)>;

    virtual ~AppEvents() = default;

    virtual void init(InitDone onInitComplete, HideGame onHideGame) = 0;
    virtual bool isInitialized() const = 0;
    virtual void activateApp() = 0;
    virtual void logAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const std::map<std::string, std::string>& parameters) = 0;
};

} // namespace services::facebook
