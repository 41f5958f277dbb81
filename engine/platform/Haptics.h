#pragma once
// Haptic feedback: impacts of a named strength and a plain vibration. They rumble the first game controller
// that SDL knows of; without one (or without SDL's controller subsystem, as in headless runs) each request
// becomes a log line, so the feedback can still be followed.
#include <SDL.h>

namespace engine
{

class Log;

class Haptics
{
public:
    enum class Impact
    {
        Medium,
        Heavy
    };

    explicit Haptics(Log* log);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void impact(Impact strength);
    void vibrate();

    // How many requests were made, for tests and the automation channel.
    int requestCount() const { return requests_; }

private:
    void rumble(const char* fallbackLine, Uint16 low, Uint16 high, Uint32 milliseconds);
    SDL_GameController* controller();

    Log* log_;
    SDL_GameController* controller_ = nullptr;
    int requests_ = 0;
};

} // namespace engine
