/*
 * Turns feedback requests into controller rumble, with a log line as the fallback. impact() and
 * vibrate() pick motor strengths and a duration, and rumble() asks controller() for a pad on each
 * request, so one plugged in later is found without any event handling.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine
{

Haptics::Haptics(Log* log) : log_(log) {}

Haptics::~Haptics()
{
    // Shutting down the SDL subsystem first makes the handle invalid, so it is closed only while
    // the subsystem is up.
    if (controller_ != nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
    {
        SDL_GameControllerClose(controller_);
    }
}

void Haptics::impact(Impact strength)
{
    if (strength == Impact::Heavy)
    {
        // Arguments are low and high frequency motor strength, 0 to 0xFFFF, then milliseconds:
        // 0xC000 is about 75 percent.
        rumble("haptics: heavy impact (no rumble device)", 0xC000, 0xFFFF, 60);
    }
    else
    {
        rumble("haptics: medium impact (no rumble device)", 0x6000, 0x9000, 35);
    }
}

void Haptics::vibrate()
{
    rumble("haptics: vibration (no rumble device)", 0xFFFF, 0xFFFF, 400);
}

void Haptics::rumble(const char* fallbackLine, Uint16 low, Uint16 high, Uint32 milliseconds)
{
    ++requests_;
    SDL_GameController* pad = controller();
    // SDL returns nonzero when the pad cannot rumble, which leads to the log line as well.
    if (pad != nullptr && SDL_GameControllerRumble(pad, low, high, milliseconds) == 0)
    {
        return;
    }
    if (log_ != nullptr)
    {
        // A whole literal, so the line costs no allocation during play.
        log_->info(fallbackLine);
    }
}

SDL_GameController* Haptics::controller()
{
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
    {
        return nullptr;
    }
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE)
    {
        return controller_;
    }
    // The pad was unplugged: release its handle before looking for another.
    if (controller_ != nullptr)
    {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_IsGameController(i) == SDL_TRUE)
        {
            controller_ = SDL_GameControllerOpen(i);
            if (controller_ != nullptr)
            {
                break;
            }
        }
    }
    return controller_;
}

} // namespace engine
