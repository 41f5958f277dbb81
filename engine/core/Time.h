#pragma once
// Frame timing as components see it. The scale multiplies frame time; 0 is the pause, and freezes every
// routine wait, tween and animation that runs on scaled time.
namespace engine
{

struct Time
{
    float deltaTime = 0.0f;         // scaled seconds of the current frame
    float unscaledDeltaTime = 0.0f; // real seconds of the current frame
    double time = 0.0;              // scaled seconds since the scene started
    double unscaledTime = 0.0;      // real seconds since the scene started
    float timeScale = 1.0f;
    long long frameCount = 0;
};

} // namespace engine
