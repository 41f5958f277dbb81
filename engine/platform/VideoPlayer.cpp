#include "engine/platform/VideoPlayer.h"

#include "engine/core/Time.h"

namespace engine
{

void VideoPlayer::awake()
{
    if (playOnAwake)
    {
        play();
    }
}

void VideoPlayer::update()
{
    if (!playing_)
    {
        return;
    }
    // Real time: a video keeps its pace when the game's time scale changes.
    time_ += time().unscaledDeltaTime;
    if (time_ >= clipLength)
    {
        time_ = clipLength;
        playing_ = false;
        onFinished.invoke();
    }
}

void VideoPlayer::play()
{
    time_ = 0.0;
    playing_ = true;
}

void VideoPlayer::stop()
{
    playing_ = false;
}

} // namespace engine
