#pragma once
// Plays a timed clip (the intro): after play(), it runs for clipLength seconds of real time and then raises
// onFinished once. The picture itself is whatever the scene shows while it plays.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine
{

class VideoPlayer : public Behaviour<VideoPlayer>
{
public:
    double clipLength = 0.0;
    bool playOnAwake = false;
    Event onFinished;

    void awake() override;
    void update() override;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds played of the current clip.
    double playedSeconds() const { return time_; }

private:
    bool playing_ = false;
    double time_ = 0.0;
};

} // namespace engine
