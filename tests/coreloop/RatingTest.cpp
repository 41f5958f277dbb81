// The rating notice: counted at every match's end, shown at the second match of a run when the rating was
// never asked for, and never again once "Reviewed" is stored, in this run or the next.
#include "CoreLoopFixture.h"
#include "engine/platform/Preferences.h"

namespace
{

class RatingTest : public CoreLoopFixture
{
protected:
    // One more match from the menu or the results; returns whether its end showed the notice.
    bool playOne()
    {
        startMatch(shown("ResultsUI") ? "RetryButton" : "PlayButton");
        endMatch(50.0f);
        const bool notice = shown("RatingNotice");
        if (notice)
        {
            click("RatingCloseButton");
        }
        return notice;
    }

    bool reviewed() const { return app_->platform().preferences->hasKey("Reviewed"); }
};

TEST_F(RatingTest, ShownAtTheSecondMatchOfARunAndNeverAgainOnceReviewed)
{
    EXPECT_FALSE(playOne());
    EXPECT_FALSE(reviewed());
    EXPECT_TRUE(playOne());
    EXPECT_TRUE(reviewed());
    EXPECT_FALSE(shown("RatingNotice"));
    EXPECT_FALSE(playOne());

    launch();
    EXPECT_TRUE(reviewed());
    EXPECT_FALSE(playOne());
    EXPECT_FALSE(playOne()) << "the second match of the next run finds the rating already asked for";
}

} // namespace
