/*
 * Drives coroutine routines through a scene's scheduler and checks on which frame their bodies
 * move on. The small routines below report through references into the test's locals (frame
 * numbers, a counter, an ordered trace), and the tests read those between batches of frames. Each
 * test finishes building the scene before it starts a routine, and the locals must outlive the
 * last frame that is run.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using enginetest::SceneFixture;

namespace
{
// The length of `marks` tells how far the body got: one entry before the wait ends, two after. The
// references stay in use across the wait, so both targets must outlive it.
Routine waitThenMark(double seconds, std::vector<long long>& marks, const Time& time)
{
    marks.push_back(time.frameCount);
    co_await Seconds{seconds};
    marks.push_back(time.frameCount);
}

Routine everyFrame(int& counter)
{
    for (;;)
    {
        ++counter;
        co_await NextFrame{};
    }
}

Routine child(std::vector<int>& trace)
{
    trace.push_back(2);
    co_await Seconds{0.5};
    trace.push_back(3);
}

Routine parent(std::vector<int>& trace)
{
    trace.push_back(1);
    co_await child(trace);
    trace.push_back(4);
}
} // namespace

TEST(RoutineTest, RunsAtOnceUntilFirstWaitThenResumesAfterScaledSeconds)
{
    SceneFixture f;
    f.scene->finishBuilding();
    std::vector<long long> marks;
    f.scene->scheduler().start(waitThenMark(0.5, marks, f.scene->time()));
    ASSERT_EQ(marks.size(), 1u) << "the body runs at once up to its first wait";
    // 29 frames make 29/60 = 0.483 s, just short of the wait; the thirtieth completes it.
    f.frames(29);
    EXPECT_EQ(marks.size(), 1u);
    f.frames(1);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1], 30) << "half a second is thirty frames of 1/60 s";
    EXPECT_EQ(f.scene->scheduler().count(), 0);
}

TEST(RoutineTest, WaitsRunOnScaledTime)
{
    SceneFixture f;
    f.scene->finishBuilding();
    f.scene->time().timeScale = 0.5f;
    std::vector<long long> marks;
    f.scene->scheduler().start(waitThenMark(0.5, marks, f.scene->time()));
    // At half scale a frame counts for 1/120 s, so 59 frames give 0.492 s and the sixtieth reaches
    // 0.5 s.
    f.frames(59);
    EXPECT_EQ(marks.size(), 1u);
    f.frames(1);
    EXPECT_EQ(marks.size(), 2u);
}

TEST(RoutineTest, TimeScaleZeroFreezesEveryWaitIncludingOneFrame)
{
    SceneFixture f;
    f.scene->finishBuilding();
    int counter = 0;
    std::vector<long long> marks;
    f.scene->scheduler().start(everyFrame(counter));
    f.scene->scheduler().start(waitThenMark(0.1, marks, f.scene->time()));
    // The scale drops only after both routines have started, so each has already run to its first
    // wait and left one count or one mark.
    f.scene->time().timeScale = 0.0f;
    f.frames(600);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(marks.size(), 1u);
    f.scene->time().timeScale = 1.0f;
    // Six frames are the whole 0.1 s, so the 600 frozen frames added nothing to the wait; the
    // counter goes from 1 to 1 + 6 = 7.
    f.frames(6);
    EXPECT_EQ(counter, 7);
    EXPECT_EQ(marks.size(), 2u);
}

TEST(RoutineTest, NextFrameStartedDuringFrameResumesOnTheFollowingFrame)
{
    SceneFixture f;
    f.scene->finishBuilding();
    int counter = 0;
    f.scene->scheduler().start(everyFrame(counter));
    EXPECT_EQ(counter, 1);
    f.frames(1);
    EXPECT_EQ(counter, 2);
    f.frames(3);
    EXPECT_EQ(counter, 5);
}

TEST(RoutineTest, StopAllEndsOnlyThatTag)
{
    SceneFixture f;
    f.scene->finishBuilding();
    int a = 0, b = 0, c = 0;
    Scheduler& s = f.scene->scheduler();
    s.start(everyFrame(a), "Continue");
    s.start(everyFrame(b), "Continue");
    s.start(everyFrame(c), "Particle1");
    EXPECT_EQ(s.count("Continue"), 2);
    s.stopAll("Continue");
    f.frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // One count at the start plus one for each of the three frames.
    EXPECT_EQ(c, 4);
    EXPECT_EQ(s.count(), 1);
    s.stopAll("Particle");
    EXPECT_EQ(s.count(), 1) << "tags match whole, not by prefix";
}

TEST(RoutineTest, ChildRoutineRunsToItsEndInsideTheParent)
{
    SceneFixture f;
    f.scene->finishBuilding();
    std::vector<int> trace;
    f.scene->scheduler().start(parent(trace), "P");
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    // The thirtieth frame ends the child's wait and also carries the parent on to 4, with no extra
    // frame for the handover.
    f.frames(30);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(f.scene->scheduler().count(), 0);
}

TEST(RoutineTest, StoppingAParentWaitingOnAChildEndsBoth)
{
    SceneFixture f;
    f.scene->finishBuilding();
    std::vector<int> trace;
    f.scene->scheduler().start(parent(trace), "P");
    f.scene->scheduler().stopAll("P");
    // Twice the child's wait, so a child left running would have added its 3 by now.
    f.frames(60);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
}

namespace
{
Routine stopsItself(Scheduler& s, int& after)
{
    co_await NextFrame{};
    // Stopping the tag from inside the running body does not cut it off there: the first increment
    // still happens, the one after the next wait does not.
    s.stopAll("Self");
    ++after;
    co_await NextFrame{};
    ++after;
}
} // namespace

TEST(RoutineTest, RoutineStoppingItsOwnTagEndsAtItsNextWait)
{
    SceneFixture f;
    f.scene->finishBuilding();
    int after = 0;
    f.scene->scheduler().start(stopsItself(f.scene->scheduler(), after), "Self");
    f.frames(5);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(f.scene->scheduler().count(), 0);
}
