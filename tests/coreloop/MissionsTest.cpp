// The daily missions on screen and on the backend: each row shows its progress and one of three states (in
// progress, claimable, claimed with a check mark and grey text); a progress stored above its target is shown
// but never claimable, and a claim token other than 0 or 1 counts as neither; mission 4's line follows the
// parity of the stored enemy kind. A claim of missions 1 to 4 pays 10 berries with the berry popup and turns
// the row claimed only once the statistics have reloaded; after four claims the fifth row pays one fragment
// through the free gacha draw. A match's end counts it and the strikes it made into the stored progress.
#include "CoreLoopFixture.h"
#include "engine/ui/Image.h"
#include "game/progression/DailyMission_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "game/progression/PopupReward_Manager.h"

#include <nlohmann/json.hpp>
#include <string>

namespace
{

// expectRow compares label colours with EXPECT_EQ, so a row passes only with exactly these
// components.
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// What expectRow checks a row against. The claim control is shown for both Claimable and Claimed,
// so only its interactable flag, the check mark and the text colour tell those two apart.
enum class Row
{
    InProgress,
    Claimable,
    Claimed
};

class MissionsTest : public CoreLoopFixture
{
protected:
    // The base SetUp must come first: it launches the game whose menu holds the control clicked
    // here. Each test then starts with the mission panel open.
    void SetUp() override
    {
        CoreLoopFixture::SetUp();
        click("MissionsButton");
        ASSERT_TRUE(shown("MissionPanel"));
    }

    static std::string n(int p_Id) { return std::to_string(p_Id); }

    // Reads the controls as they stand and runs no frame itself, so call it after a settle() or
    // frame() has let the rows refresh. p_Bar is the raw fill, progress divided by target, which
    // may exceed 1.
    void expectRow(int p_Id, Row p_State, const char* p_Current, const char* p_Required, float p_Bar)
    {
        SCOPED_TRACE("mission " + n(p_Id));
        EXPECT_EQ(shown("MissionClaim" + n(p_Id)), p_State != Row::InProgress);
        EXPECT_EQ(interactable("MissionClaim" + n(p_Id)), p_State == Row::Claimable);
        EXPECT_EQ(shown("MissionDefault" + n(p_Id)), p_State == Row::InProgress);
        EXPECT_EQ(shown("MissionCheck" + n(p_Id)), p_State == Row::Claimed);
        EXPECT_EQ(object("MissionClaimText" + n(p_Id))->getComponent<engine::Label>()->color,
                  p_State == Row::Claimed ? kGrey : kWhite);
        EXPECT_EQ(text("MissionCurrent" + n(p_Id)), p_Current);
        EXPECT_EQ(text("MissionRequired" + n(p_Id)), p_Required);
        EXPECT_FLOAT_EQ(object("MissionBar" + n(p_Id))->getComponent<engine::Image>()->fillAmount, p_Bar);
    }

    // The icons the popup has up, as a JSON array of kind numbers; an empty array means that none
    // is shown.
    nlohmann::json popupIcons() const { return app_->state()["PopupReward_Manager"]["icons"]; }
};

TEST_F(MissionsTest, RowsShowProgressAndTheirState)
{
    // Each row gets its own case: mission 1 is at its target but carries a token of 2, mission 2
    // has no token, mission 3 is claimed, and mission 4 stands one above its target.
    storeStatistics({{"DailyProgress1", 5},
                     {"DailyMission1", 2},
                     {"DailyProgress2", 500},
                     {"DailyProgress3", 250},
                     {"DailyMission3", 1},
                     {"DailyProgress4", 101},
                     {"EnemyID", 3}});
    expectRow(1, Row::InProgress, "5", "5", 1.0f);
    expectRow(2, Row::Claimable, "500", "500", 1.0f);
    expectRow(3, Row::Claimed, "250", "250", 1.0f);
    // The bar is not clamped: 101 of 100 fills it to 1.01.
    expectRow(4, Row::InProgress, "101", "100", 1.01f);
    // Only mission 3's token counts: a token of 2 is neither claimed nor counted.
    expectRow(5, Row::InProgress, "1", "4", 0.25f);
    EXPECT_FALSE(clickable("MissionClaim4")) << "a progress above its target is never claimable";
}

TEST_F(MissionsTest, MissionFoursLineFollowsTheParityOfTheStoredEnemyKind)
{
    const std::pair<int, const char*> cases[] = {{0, "destroy 100x normal enemies"},
                                                 {1, "destroy 100x inverted enemies"},
                                                 {2, "destroy 100x normal enemies"},
                                                 {3, "destroy 100x inverted enemies"}};
    for (const auto& [stored, line] : cases)
    {
        storeStatistics({{"EnemyID", stored}});
        EXPECT_EQ(text("MissionLine4"), line) << stored;
        // The manager keeps only the lowest bit of the stored kind, so 3 becomes 1 and 2 becomes
        // 0.
        EXPECT_EQ(DailyMission_Manager::m_Instance->m_EnemyID, stored & 1) << stored;
    }
}

TEST_F(MissionsTest, ClaimsPayAndTurnClaimedOnlyAfterTheReloadAndTheFifthDrawsAFragment)
{
    storeStatistics(
        {{"DailyProgress1", 5}, {"DailyProgress2", 500}, {"DailyProgress3", 250}, {"DailyProgress4", 100}});
    const char* targets[] = {"5", "500", "250", "100"};
    for (int id = 1; id <= 4; ++id)
    {
        SCOPED_TRACE("mission " + n(id));
        // click() runs a single frame and does not wait for the backend, so the checks up to
        // settle() see the popup before the statistics have reloaded.
        click("MissionClaim" + n(id));
        EXPECT_TRUE(shown("RewardPopup"));
        EXPECT_EQ(popupIcons(), nlohmann::json::array({0}));
        EXPECT_EQ(text("RewardAmount"), "+10");
        EXPECT_FALSE(shown("MissionCheck" + n(id))) << "claimed only once the statistics reload";
        settle();
        expectRow(id, Row::Claimed, targets[id - 1], targets[id - 1], 1.0f);
        // Balances add up over the loop: 10, 20, 30, then 40 after the fourth claim.
        EXPECT_EQ(balance("BE"), 10 * id);
        EXPECT_EQ(statistic("DailyMission" + n(id)), 1);
        // The stored count trails the screen by one: after the fourth claim it is 3, while row 5
        // already shows 4 because it counts the claimed tokens.
        EXPECT_EQ(statistic("DailyProgress5"), id - 1) << "the count before the claim";
        click("RewardCloseButton");
        EXPECT_FALSE(shown("RewardPopup"));
    }
    expectRow(5, Row::Claimable, "4", "4", 1.0f);

    click("MissionClaim5");
    const float drawn = Fragment_Manager::m_Instance->t_RandomIndex;
    // Rebuilds the expected kind from the number drawn, with each upper bound included: 5.0 gives
    // kind 5, 12 gives 4, 40.0 gives 3, and anything above gives 2.
    const int kind = drawn <= 5.0f ? 5 : drawn <= 15.0f ? 4 : drawn <= 40.0f ? 3 : 2;
    EXPECT_EQ(popupIcons(), nlohmann::json::array({kind}));
    EXPECT_EQ(text("RewardAmount"), "+1");
    settle();
    expectRow(5, Row::Claimed, "4", "4", 1.0f);
    // Ordered by kind from 2 up, hence the k - 2 below; a draw of kind 4 must leave one "AF" and
    // none of the others.
    const char* codes[] = {"BF", "MF", "AF", "MA"};
    for (int k = 2; k <= 5; ++k)
    {
        EXPECT_EQ(balance(codes[k - 2]), k == kind ? 1 : 0) << codes[k - 2];
    }
    EXPECT_EQ(balance("BE"), 40) << "the free draw costs no berries";
    EXPECT_EQ(statistic("GachaTicket"), 5) << "nor a ticket";
    EXPECT_EQ(statistic("DailyMission5"), 1);
    EXPECT_EQ(statistic("DailyProgress5"), 4);
}

TEST_F(MissionsTest, AClaimOnItsWayCannotBeClaimedAgain)
{
    storeStatistics({{"DailyProgress1", 5}});
    click("MissionClaim1");
    click("RewardCloseButton");
    EXPECT_TRUE(shown("MissionClaim1"));
    EXPECT_FALSE(shown("MissionCheck1"));
    EXPECT_FALSE(clickable("MissionClaim1")) << "the first claim is still on its way";
    settle();
    expectRow(1, Row::Claimed, "5", "5", 1.0f);
    EXPECT_EQ(balance("BE"), 10);
}

TEST_F(MissionsTest, AMatchsEndStoresItsCountsAndCapsAtTheTarget)
{
    // Starting values chosen so that one match shows each rule: 4 + 1 reaches the target of 5, 498
    // + 4 would pass 500, and an odd EnemyID makes inverted enemies the ones mission 4 counts.
    storeStatistics({{"DailyProgress1", 4}, {"DailyProgress2", 498}, {"DailyProgress3", 2}, {"EnemyID", 1}});
    click("MissionCloseButton");
    startMatch();
    int ofTheKind = 0;
    for (int i = 0; i < 4; ++i)
    {
        // Look at the front enemy before the tap, since the strike may change which one is in
        // front.
        ofTheKind += match().m_ListActiveEnemies.front()->m_Type == Enumerator::ENEMY_TYPE::INVERSE ? 1 : 0;
        tap(true);
    }
    // The sums below hold only if all four taps struck.
    ASSERT_EQ(hero().m_Combo, 4);
    endMatch(100.0f);
    EXPECT_EQ(statistic("DailyProgress1"), 5);
    EXPECT_EQ(statistic("DailyProgress2"), 500) << "498 and four strikes stop at 500";
    // The match's combo of 4 takes the place of the stored 2; adding them would give 6.
    EXPECT_EQ(statistic("DailyProgress3"), 4);
    EXPECT_EQ(statistic("DailyProgress4"), ofTheKind);
    click("ResultsMenuButton");
    click("MissionsButton");
    frame();
    expectRow(1, Row::Claimable, "5", "5", 1.0f);
    expectRow(2, Row::Claimable, "500", "500", 1.0f);
}

TEST_F(MissionsTest, ThePopupShowsOnlyTheIconsOfItsKindAndThePlainAmount)
{
    const struct
    {
        int kind;
        int amount;
        nlohmann::json icons;
        // In the table, {1} builds the JSON array [1], but empty braces would build null, so the
        // kind without an icon needs an explicit empty array.
        const char* text;
    } cases[] = {{1, 5, {1}, "+5"}, {4, 30, {4}, "+30"}, {9, 2, nlohmann::json::array(), "+2"}};
    for (const auto& c : cases)
    {
        // The popup is not closed between cases, so showing kind 4 must also take down the icon of
        // kind 1. Kind 9 has no icon, yet the popup still opens with its amount.
        PopupReward_Manager::m_Instance->f_ShowPopup(c.kind, c.amount);
        frame();
        EXPECT_TRUE(shown("RewardPopup")) << c.kind;
        EXPECT_EQ(popupIcons(), c.icons) << c.kind;
        EXPECT_EQ(text("RewardAmount"), c.text) << c.kind;
    }
}

} // namespace
