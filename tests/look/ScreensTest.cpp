// Every screen a player meets, drawn by the game's own renderer: the menu, a match at rest, a strike, fever,
// the continue offer and the results. Each frame must be a picture (many colours, no flat fill) and must show
// what the player reads on it, where the player looks for it: the hero in the middle, each enemy standing on
// its line, the score at the top, the hearts in one row, the backdrop of the current mode, the controls of
// the screen, and nothing under the advertising banner.
#include "ScreenFixture.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/UiRect.h"

#include <cmath>
#include <map>

namespace
{

using Kind = engine::DrawnItem::Kind;

// An item the screen needs: drawn for the object of this name (any name if empty), of this kind, with a
// sprite id or text starting with `content`, its centre inside `area` (reference pixels, y down).
struct Needed
{
    std::string_view name;
    Kind kind;
    // A view, not a copy. Rows may point into temporary strings, such as the result of
    // scoreText(), which live only until the end of the full expression. The table therefore has
    // to be written inside the expectNeeded call; kept in a variable first, its views would
    // dangle.
    std::string_view content;
    engine::Rect area;
};

constexpr engine::Rect kWholeScreen{0, 0, 720, 1280};
constexpr engine::Rect kTopBand{0, 0, 720, 420};
// x from 240 to 480 and y from 600 to 1000: the middle third of the width.
constexpr engine::Rect kMiddle{240, 600, 240, 400};

// The lower half of the screen on the side a strike went to, where its effect bursts.
constexpr engine::Rect struckHalf(bool p_Right)
{
    // Both halves span y from 500 to 1000; only x differs, split at the middle of the 720 pixels.
    return p_Right ? engine::Rect{360, 500, 360, 500} : engine::Rect{0, 500, 360, 500};
}

// The checks read the list of items left by the last render() and draw nothing themselves, so a
// test renders first and steps no frames before it has finished checking. Some checks also compare
// that list with the live scene or match, which would have moved on otherwise.
class ScreensTest : public ScreenFixture
{
protected:
    void expectPicture()
    {
        // The count is taken after each channel is cut to its top 4 bits, so faint shades of one
        // colour do not add up to many colours.
        const Colours c = colours();
        EXPECT_GE(c.distinct, 40u) << "a drawn screen has many colours";
        EXPECT_LT(c.commonest, 0.5) << "no flat colour covers half the screen";
    }

    // Searches the whole draw list for each row and reports a missing row without stopping, so one
    // run names everything that is absent.
    void expectNeeded(const std::vector<Needed>& p_Table)
    {
        for (const Needed& need : p_Table)
        {
            bool found = false;
            for (const Item& item : drawn())
            {
                // Content matches by prefix: "bg_normal" also accepts a longer id that begins with
                // it. `substr` on a shorter text returns what there is, so such an item simply
                // fails to match.
                if ((need.name.empty() || item.name == need.name) && item.kind == need.kind &&
                    item.content.substr(0, need.content.size()) == need.content &&
                    need.area.contains(item.rect.centre()))
                {
                    found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << "not drawn where expected: " << need.name << " " << need.content;
        }
    }

    // Looks in the draw list, not in the scene: an object that exists but was not drawn counts as
    // absent.
    void expectAbsent(std::initializer_list<std::string_view> p_Names)
    {
        for (std::string_view name : p_Names)
        {
            EXPECT_EQ(named(name), nullptr) << name << " is drawn on this screen";
        }
    }

    // Every label is one line (its box holds the text without wrapping), and a label written on a plate or
    // button (its centre on it) lies wholly inside it, so no text is cut off or spills over an edge.
    void expectLabelsFit()
    {
        for (const Item& item : drawn())
        {
            if (item.kind != Kind::Label)
            {
                continue;
            }
            const engine::GameObject* label = object(item.name);
            // Ends only this helper, not the calling test, but it must come before the label is
            // dereferenced.
            ASSERT_NE(label, nullptr) << item.name;
            const int size = label->getComponent<engine::Label>()->fontSize;
            // The limit follows the label's current scale: font size 40 allows a height below 60
            // at scale 1 and below 72 at scale 1.2. A second line would take the box past it.
            EXPECT_LT(item.rect.h,
                      1.5f * static_cast<float>(size) * std::fabs(label->transform().localScale().y))
                << item.name << " \"" << item.content << "\" wraps onto a second line";
            // Only the direct parent can be the plate. The label is left out when the parent was
            // not drawn, is not an image, is as wide as the screen (a backdrop), or does not lie
            // under the label's centre.
            const Item* plate = label->parent() != nullptr ? named(label->parent()->name()) : nullptr;
            if (plate == nullptr || plate->kind != Kind::Image || plate->rect.w >= 720.0f ||
                !plate->rect.contains(item.rect.centre()))
            {
                continue;
            }
            // Measured at rest: a pop may scale the text past its plate for a few frames.
            const engine::Vec3 pop = label->transform().localScale();
            const engine::Vec2 centre = item.rect.centre();
            // Dividing by the scale gives the size at rest: a width of 120 drawn at scale 1.2 has
            // a half width of 60 / 1.2 = 50. The absolute value keeps a mirrored label's size
            // positive.
            const float halfW = item.rect.w * 0.5f / std::fabs(pop.x);
            const float halfH = item.rect.h * 0.5f / std::fabs(pop.y);
            // Two pixels of tolerance on each edge.
            const float slack = 2.0f;
            EXPECT_TRUE(centre.x - halfW >= plate->rect.x - slack &&
                        centre.y - halfH >= plate->rect.y - slack &&
                        centre.x + halfW <= plate->rect.x + plate->rect.w + slack &&
                        centre.y + halfH <= plate->rect.y + plate->rect.h + slack)
                << item.name << " \"" << item.content << "\" spills out of " << plate->name;
        }
    }

    // Once the player data has loaded, the advertising banner holds the top strip of every screen: nothing
    // the screen shows for reading or touching (the full-screen backdrops aside) may lie under it.
    void expectClearOfTheBanner()
    {
        const Item* banner = named("HouseAdBanner");
        ASSERT_NE(banner, nullptr) << "the banner shows once the player data has loaded";
        const engine::Rect strip = banner->rect;
        for (const Item& item : drawn())
        {
            // Left out are world sprites, anything as wide as the screen, and the banner with its
            // own parts, whose names share its 13 letters.
            if (item.kind == Kind::Sprite || item.rect.w >= 720.0f ||
                item.name.substr(0, 13) == "HouseAdBanner")
            {
                continue;
            }
            // Two rectangles overlap when, on both axes, each starts before the other ends. The
            // comparisons are strict, so an item whose top equals the strip's bottom edge is clear
            // of it.
            const bool under = item.rect.x < strip.x + strip.w && strip.x < item.rect.x + item.rect.w &&
                               item.rect.y < strip.y + strip.h && strip.y < item.rect.y + item.rect.h;
            EXPECT_FALSE(under) << item.name << " lies under the advertising banner";
        }
    }

    // The five hearts: one row, evenly spaced, centred under the score, each showing `p_Sprite`.
    void expectHearts(std::string_view p_Sprite)
    {
        std::vector<const Item*> hearts;
        for (int i = 0; i < 5; ++i)
        {
            const Item* heart = named("HPIcon" + std::to_string(i));
            // Stops at the first missing heart, so the five entries read below are sure to exist.
            ASSERT_NE(heart, nullptr) << "heart " << i;
            EXPECT_EQ(heart->content, p_Sprite) << "heart " << i;
            hearts.push_back(heart);
        }
        // The first gap sets the spacing that the other gaps must match within a pixel. Being
        // wider than one heart, it leaves room between neighbours.
        const float step = hearts[1]->rect.centre().x - hearts[0]->rect.centre().x;
        EXPECT_GT(step, hearts[0]->rect.w) << "hearts do not touch";
        for (std::size_t i = 1; i < hearts.size(); ++i)
        {
            EXPECT_NEAR(hearts[i]->rect.centre().y, hearts[0]->rect.centre().y, 1.0f);
            EXPECT_NEAR(hearts[i]->rect.centre().x - hearts[i - 1]->rect.centre().x, step, 1.0f);
        }
        // In an evenly spaced row the midpoint of the first and last heart is the row's centre,
        // which must be half of 720.
        EXPECT_NEAR((hearts.front()->rect.centre().x + hearts.back()->rect.centre().x) * 0.5f, 360.0f, 2.0f);
        EXPECT_TRUE(kTopBand.contains(hearts[0]->rect.centre()));
    }

    // Each active enemy is drawn standing on its line, on its own half of the screen.
    void expectEnemiesOnTheirLines()
    {
        const std::vector<const Item*> enemies = sprites("enemy_");
        ASSERT_EQ(match().m_ListActiveEnemies.size(), 6u);
        int left = 0;
        for (const Enemy_GameObject* enemy : match().m_ListActiveEnemies)
        {
            // The spawn position index picks the enemy's line out of the list of grids that the
            // enemy points to.
            const engine::GameObject* line =
                (*enemy->m_ListGrids)[static_cast<std::size_t>(enemy->m_SpawnPositionIndex)];
            // Projected with the camera as it stands now, which fits the drawn items only while no
            // frame has run since the render.
            const engine::Vec2 feet = onScreen(line->transform().position());
            // The sprite must be centred within 12 pixels of the line, start above it and reach
            // down to no more than 12 pixels short of it. With feet at (200, 900), a sprite
            // centred on x = 195 from y = 700 to 892 passes, since 892 is past 888.
            const auto standing =
                std::find_if(enemies.begin(), enemies.end(),
                             [&](const Item* p_Item)
                             {
                                 return std::fabs(p_Item->rect.centre().x - feet.x) < 12.0f &&
                                        p_Item->rect.y < feet.y &&
                                        feet.y - 12.0f < p_Item->rect.y + p_Item->rect.h;
                             });
            EXPECT_NE(standing, enemies.end()) << "no enemy drawn on line " << enemy->m_SpawnPositionIndex;
            EXPECT_EQ(feet.x > 360.0f, enemy->m_Right) << "line " << enemy->m_SpawnPositionIndex;
            left += enemy->m_Right ? 0 : 1;
        }
        // Counts what was drawn, so a sprite beyond the six active enemies fails here even when
        // each of those six was found on its line.
        EXPECT_EQ(enemies.size(), 6u) << "only the queue is drawn";
        // With all enemies on one half, the side check above would have tested only that half;
        // between 1 and 5 on the left means both were covered.
        EXPECT_GT(left, 0) << "this seed queues enemies on both halves";
        EXPECT_LT(left, 6) << "this seed queues enemies on both halves";
    }

    // On each half the nearer enemy is drawn after (over) the farther one, so the queue reads front to back.
    void expectNearerEnemiesOnTop()
    {
        const std::vector<const Item*> enemies = sprites("enemy_");
        std::map<int, std::size_t> drawnAt; // signed line (left negative) -> draw index
        for (const Enemy_GameObject* enemy : match().m_ListActiveEnemies)
        {
            const engine::GameObject* line =
                (*enemy->m_ListGrids)[static_cast<std::size_t>(enemy->m_SpawnPositionIndex)];
            const engine::Vec2 feet = onScreen(line->transform().position());
            for (const Item* item : enemies)
            {
                // Here the sprite's bottom edge must lie within 30 pixels of the line, which ties
                // a sprite to one line. Should two fit, the one drawn later is kept.
                if (std::fabs(item->rect.centre().x - feet.x) < 12.0f &&
                    std::fabs(item->rect.y + item->rect.h - feet.y) < 30.0f)
                {
                    const int index = enemy->m_SpawnPositionIndex + 1;
                    drawnAt[enemy->m_Right ? index : -index] = indexOf(item);
                }
            }
        }
        for (const auto& [line, at] : drawnAt)
        {
            // One step away from zero on the same half: 2 leads to 3, and -2 to -3.
            const int farther = line > 0 ? line + 1 : line - 1;
            // Tested before the lookup, since operator[] would add a missing line with draw index
            // 0. Only neighbouring lines are compared.
            if (drawnAt.count(farther) != 0)
            {
                // Items are listed in draw order, so the higher index is painted over the lower
                // one.
                EXPECT_GT(at, drawnAt[farther])
                    << "line " << std::abs(line) - 1 << " on the " << (line > 0 ? "right" : "left")
                    << " is drawn under line " << std::abs(farther) - 1;
            }
        }
    }

    // The score as the match holds it now, in general form, so a whole number shows no decimals.
    // It returns a new string, which a Needed row may view only within the same expression.
    std::string scoreText() { return engine::NumberFormat::general(static_cast<double>(match().m_Score)); }
};

TEST_F(ScreensTest, MainMenuShowsTheTitleTheHeroAndThePlayButton)
{
    openMenu();
    render();
    expectPicture();
    expectNeeded({
        {"", Kind::Sprite, "bg_normal", kWholeScreen},
        {"Hero", Kind::Sprite, "hero_default_idle", kMiddle},
        {"TitleText", Kind::Label, "SIDESTRIKE", {0, 200, 720, 260}},
        {"PlayButton", Kind::Image, "ui_button_primary_normal", {100, 960, 520, 200}},
        {"PlayLabel", Kind::Label, "PLAY", {100, 960, 520, 200}},
        {"MuteButton", Kind::Image, "ui_button_round", {540, 0, 180, 200}},
        {"BerryText", Kind::Label, "0", {0, 112, 360, 100}},
        {"EnergyIcon", Kind::Image, "icon_energy", {240, 112, 240, 100}},
        {"EnergyAmountText", Kind::Label, "5", {240, 112, 240, 100}},
    });
    expectAbsent({"ScoreText", "HPIcon0", "ContinueRing"});
    EXPECT_TRUE(sprites("enemy_").empty()) << "the queue is empty on the menu";
    // Relies on openMenu(), which waits until the banner is active; the check fails if the banner
    // was not drawn.
    expectClearOfTheBanner();
    expectLabelsFit();
}

TEST_F(ScreensTest, AMatchAtRestShowsTheQueueOnBothHalvesAndTheFullHud)
{
    startMatch();
    render();
    expectPicture();
    // The front lane marker appears twice, once for each half, so a marker on one side cannot
    // stand in for the other.
    expectNeeded({
        {"", Kind::Sprite, "bg_normal", kWholeScreen},
        {"Hero", Kind::Sprite, "hero_default_idle", kMiddle},
        {"ScoreText", Kind::Label, "0", {240, 80, 240, 140}},
        {"ScorePlate", Kind::Image, "ui_score_plate", {240, 80, 240, 140}},
        {"NormalBar", Kind::Image, "ui_gauge_normal_frame", kTopBand},
        {"PauseButton", Kind::Image, "ui_button_round", {540, 0, 180, 200}},
        {"", Kind::Sprite, "lane_marker_front", {0, 820, 360, 160}},
        {"", Kind::Sprite, "lane_marker_front", {360, 820, 360, 160}},
    });
    expectAbsent({"FeverBar", "ComboGroup", "ContinueRing", "PlayButton"});
    EXPECT_TRUE(sprites("bg_fever").empty());
    // The prefix takes in the front markers as well as the rest: six lines on two halves.
    EXPECT_EQ(sprites("lane_marker").size(), 12u) << "six lines on each half";
    expectHearts("ui_health_full");
    expectEnemiesOnTheirLines();
    expectNearerEnemiesOnTop();
    expectClearOfTheBanner();
    expectLabelsFit();
}

TEST_F(ScreensTest, AStrikeShowsTheStrikePoseItsEffectOnThatSideAndTheNewScore)
{
    startMatch();
    // Six strikes here and a seventh below make the combo of 7 that the table expects.
    for (int i = 0; i < 6; ++i)
    {
        strike();
        frames(8);
    }
    // The side comes from the strike itself: correctSide() reads whichever enemy is at the front
    // when called, so asking after the strike could name the other half.
    const bool right = strike();
    frames(2);
    render();
    expectPicture();
    expectNeeded({
        {"Hero", Kind::Sprite, "hero_default_strike", kMiddle},
        {"", Kind::Sprite, "fx_strike_default", struckHalf(right)},
        {"ScoreText", Kind::Label, scoreText(), {240, 80, 240, 140}},
        {"ComboText", Kind::Label, "7", {200, 380, 320, 200}},
        {"ComboCaption", Kind::Label, "COMBO", {200, 380, 320, 220}},
    });
    // The table compares the label only with the match's own score, which would also agree if both
    // had stayed at 0.
    EXPECT_NE(scoreText(), "0");
    EXPECT_GT(named("NormalFill")->fill, 0.0f) << "the strikes fed the fever gauge";
    expectHearts("ui_health_full");
    expectLabelsFit();
}

TEST_F(ScreensTest, FeverSwapsTheBackdropAndTheGauge)
{
    startMatch();
    // Stops at the strike that starts fever; the cap of 60 turns a gauge that does not fill into a
    // failure at the assertion below, not an endless loop.
    for (int i = 0; i < 60 && !hero().m_IsFever; ++i)
    {
        strike();
        frames(4);
    }
    ASSERT_TRUE(hero().m_IsFever) << "quick correct strikes fill the gauge";
    seconds(0.5);
    // A further strike once fever is on, because the strike that triggered it is half a second old
    // and the fever effect must be caught two frames after a tap.
    const bool right = strike();
    frames(2);
    render();
    expectPicture();
    expectNeeded({
        {"", Kind::Sprite, "bg_fever", kWholeScreen},
        {"FeverBar", Kind::Image, "ui_gauge_fever_frame", kTopBand},
        {"FeverFill", Kind::Image, "ui_gauge_fever_fill", kTopBand},
        {"FeverCaption", Kind::Label, "FEVER!", kTopBand},
        {"", Kind::Sprite, "fx_fever_strike", struckHalf(right)},
        {"ScoreText", Kind::Label, scoreText(), {240, 80, 240, 140}},
    });
    EXPECT_TRUE(sprites("bg_normal").empty()) << "the normal backdrop is off during fever";
    expectAbsent({"NormalBar", "NormalFill"});
    expectHearts("ui_health_full");
    // At least six, where the match at rest asks for exactly six, since this frame falls two
    // frames after a strike.
    EXPECT_GE(sprites("enemy_").size(), 6u) << "the queue stays in view";
    expectLabelsFit();
}

TEST_F(ScreensTest, TheContinueOfferShowsItsRingAndBothChoices)
{
    startMatch();
    // Nothing is struck after the match starts, so it runs into the offer by itself; 60 is the
    // limit on the wait.
    ASSERT_TRUE(until([&] { return object("ContinueMenu")->activeInHierarchy(); }, 60.0))
        << "time-outs end in the continue offer";
    seconds(1.0);
    render();
    expectPicture();
    // These point into the renderer's list of drawn items, so they serve only until the next
    // render().
    const Item* ring = named("ContinueRing");
    const Item* accept = named("ContinueAcceptButton");
    const Item* decline = named("ContinueDeclineButton");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(accept, nullptr);
    ASSERT_NE(decline, nullptr);
    EXPECT_EQ(ring->content, "ui_continue_ring_fill");
    // Strictly between empty and full: the countdown has begun and has not run out.
    EXPECT_GT(ring->fill, 0.0f);
    EXPECT_LT(ring->fill, 1.0f) << "the ring counts down";
    EXPECT_NEAR(ring->rect.centre().x, 360.0f, 2.0f);
    EXPECT_GT(accept->rect.y, ring->rect.y + ring->rect.h) << "the choices sit under the ring";
    // The gap runs from the lower edge of accept to the upper edge of decline.
    EXPECT_GE(decline->rect.y - (accept->rect.y + accept->rect.h), 16.0f)
        << "decline is under accept, far enough apart for a thumb";
    // Either not drawn at all or faded to less than 5 per cent opacity.
    const Item* gameOver = named("GameOverBanner");
    EXPECT_TRUE(gameOver == nullptr || gameOver->color.a < 0.05f)
        << "the game-over banner has handed over and does not show beside the panel";
    // The areas are the rectangles just drawn, so each caption must be centred on its own button,
    // and the icon on the ring, wherever the panel puts them.
    expectNeeded({
        {"ContinueTitle", Kind::Label, "CONTINUE?", {0, 300, 720, 300}},
        {"ContinueAcceptLabel", Kind::Label, "CONTINUE", accept->rect},
        {"ContinueDeclineLabel", Kind::Label, "NO THANKS", decline->rect},
        {"ContinueIcon", Kind::Image, "icon_video", ring->rect},
    });
    const Item* box = named("ContinueBox");
    ASSERT_NE(box, nullptr);
    for (const Item* inside : {ring, accept, decline})
    {
        // For upright rectangles, having the top left and bottom right corners inside the box
        // means that the whole item is inside.
        EXPECT_TRUE(box->rect.contains({inside->rect.x, inside->rect.y}) &&
                    box->rect.contains({inside->rect.x + inside->rect.w, inside->rect.y + inside->rect.h}))
            << inside->name << " leaves the panel";
    }
    expectLabelsFit();
}

TEST_F(ScreensTest, TheResultsShowTheScoreTheBerriesTheBadgeAndTheThreeControls)
{
    startMatch();
    // Strikes until the score reaches 300, enough for the three berries asked for below, or gives
    // up after 100 strikes. After that nothing is struck, and the match runs on to the offer.
    for (int i = 0; i < 100 && match().m_Score < 300.0f; ++i)
    {
        strike();
        frames(8);
    }
    ASSERT_TRUE(until([&] { return object("ContinueMenu")->activeInHierarchy(); }, 60.0));
    click("ContinueDeclineButton");
    ASSERT_TRUE(object("ResultsUI")->activeInHierarchy());
    settle();
    seconds(1.0);
    render();
    expectPicture();
    // One berry for each full 100 points; the cast drops the remainder, so 350 gives 3.
    const int berries = static_cast<int>(match().m_Score / 100.0f);
    ASSERT_GE(berries, 3);
    const Item* panel = named("ResultsPanel");
    ASSERT_NE(panel, nullptr);
    // The panel writes its score with twoDigits, padded to two figures and followed by "pt",
    // unlike the score during the match; the berries carry a plus sign, as in "+3".
    expectNeeded({
        {"ResultsTitle", Kind::Label, "RESULTS", panel->rect},
        {"Score", Kind::Label, engine::NumberFormat::twoDigits(match().m_Score) + "pt", panel->rect},
        {"HighscoreBadge", Kind::Image, "ui_results_highscore_badge", panel->rect},
        {"HighscoreText", Kind::Label, "NEW BEST!", named("HighscoreBadge")->rect},
        {"ResultsBerryIcon", Kind::Image, "icon_berry", panel->rect},
        {"Berry", Kind::Label, "+" + std::to_string(berries), panel->rect},
        {"DoubleButton", Kind::Image, "ui_button_success_normal", panel->rect},
        {"DoubleLabel", Kind::Label, "2X BERRIES", panel->rect},
        {"RetryLabel", Kind::Label, "RETRY", panel->rect},
        {"ResultsMenuLabel", Kind::Label, "MENU", panel->rect},
    });
    expectAbsent({"ContinueRing", "GameOverText", "PlayButton", "CountdownOverlay"});
    EXPECT_TRUE(sprites("enemy_").empty()) << "the queue has gone with the match";
    // The score, the new-best ribbon, the berries and the controls stack down the panel without touching; the
    // ribbon is measured at rest, since its glint swells it for a moment.
    const Item* score = named("Score");
    const Item* badge = named("HighscoreBadge");
    // Half of the ribbon's height at scale 1: drawn 66 high at scale 1.1, it gives 33 / 1.1 = 30.
    // The edges are then measured from its centre.
    const float badgeHalf = badge->rect.h * 0.5f / object("HighscoreBadge")->transform().localScale().y;
    EXPECT_GE(badge->rect.centre().y - badgeHalf, score->rect.y + score->rect.h)
        << "the ribbon covers the score";
    EXPECT_GE(named("Berry")->rect.y, badge->rect.centre().y + badgeHalf) << "the ribbon covers the berries";
    // `last` moves down the panel, from the berries through the three buttons in the order listed.
    // Each must start at or below the bottom of the one before, and the final one is then held
    // against the panel's lower edge.
    const Item* last = named("Berry");
    for (std::string_view name : {"DoubleButton", "RetryButton", "ResultsMenuButton"})
    {
        const Item* control = named(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_GE(control->rect.y, last->rect.y + last->rect.h) << name << " overlaps " << last->name;
        last = control;
    }
    EXPECT_LE(last->rect.y + last->rect.h, panel->rect.y + panel->rect.h)
        << "the menu control leaves the panel";
    expectLabelsFit();
}

} // namespace
