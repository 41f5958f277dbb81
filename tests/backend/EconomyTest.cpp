// Balances through the real client: every currency to its field, a code missing from the answer, a refused
// spend, and the energy recharge record with its countdown as the device clock moves.
#include "BackendFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/backend/PlayerInventory_Manager.h"
#include "game/presentation/Player_Manager.h"
#include "game/progression/Energy_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "titleserver/TitleConfig.h"

class EconomyTest : public BackendFixture
{
protected:
    void spend(const char* p_Code, int p_Amount)
    {
        CurrencyManager_Manager::m_Instance->f_RemoveVirtualCurrencyRequest(p_Code, p_Amount);
        settle();
    }
    void gain(const char* p_Code, int p_Amount)
    {
        CurrencyManager_Manager::m_Instance->f_AddVirtualCurrencyRequest(p_Code, p_Amount);
        settle();
    }
    // The countdown label; the device clock runs on while the test does, so a fresh 300 s shows 04:59.
    std::string timerText() const { return object("EnergyTimerText")->getComponent<engine::Label>()->text; }
    void advanceDevice(double p_Seconds) { app_->clock().advance(engine::TimeSpan::fromSeconds(p_Seconds)); }
};

TEST_F(EconomyTest, BalancesReachTheirFieldsOnlyThroughTheReread)
{
    launch();
    settle();
    EXPECT_EQ(Energy_Manager::m_Instance->m_EnergyAmount, 5);
    EXPECT_TRUE(logged("Currecny"));
    CurrencyManager_Manager::m_Instance->f_AddVirtualCurrencyRequest("BE", 140);
    EXPECT_TRUE(object("LoadingScreen")->activeSelf());
    EXPECT_EQ(Player_Manager::m_Instance->m_Berry, 0);
    settle();
    gain("BF", 1);
    gain("MF", 2);
    gain("AF", 3);
    gain("MA", 4);
    EXPECT_EQ(Player_Manager::m_Instance->m_Berry, 140);
    const Fragment_Manager& fragments = *Fragment_Manager::m_Instance;
    EXPECT_EQ(fragments.m_BeginnerFragment, 1);
    EXPECT_EQ(fragments.m_MediocoreFragment, 2);
    EXPECT_EQ(fragments.m_AdvanceFragment, 3);
    EXPECT_EQ(fragments.m_MasterFragment, 4);
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());

    // A spend the backend refuses changes nothing and ends in the error sink.
    spend("BE", 1000);
    EXPECT_EQ(Player_Manager::m_Instance->m_Berry, 140);
    EXPECT_TRUE(logged("SubtractUserVirtualCurrency failed: HTTP 400, InsufficientFunds (1059)"));
    EXPECT_FALSE(object("LoadingScreen")->activeSelf());

    PlayerInventory_Manager::m_Instance->f_GetCatalogList();
    settle();
    EXPECT_FALSE(PlayerInventory_Manager::m_Instance->m_CatalogList.Catalog.empty());
    EXPECT_EQ(PlayerInventory_Manager::m_Instance->m_CatalogList.Catalog.front().CatalogVersion, "1.0");
}

TEST_F(EconomyTest, ACurrencyMissingFromTheAnswerLoadsAsZero)
{
    titleserver::TitleConfig config = titleserver::TitleConfig::defaults();
    std::erase_if(config.currencies, [](const titleserver::CurrencyConfig& c) { return c.code == "MA"; });
    titleserver::Clock clock;
    titleserver::TitleService standalone(config, (dataDir_ / "no-master.db").string(), clock);
    standalone.start(0);
    launch(standalone.baseUrl());
    Fragment_Manager::m_Instance->m_MasterFragment = 7;
    settle();
    EXPECT_EQ(Fragment_Manager::m_Instance->m_MasterFragment, 0);
    EXPECT_EQ(Energy_Manager::m_Instance->m_EnergyAmount, 5);
    app_.reset();
}

TEST_F(EconomyTest, RechargeRecordDrivesTheCountdownAndOneReadAtATime)
{
    launch();
    settle();
    Energy_Manager& energy = *Energy_Manager::m_Instance;
    EXPECT_TRUE(energy.m_IsStamCapped);
    EXPECT_FALSE(object("EnergyTimerText")->activeSelf());

    spend("EN", 1);
    EXPECT_EQ(energy.m_EnergyAmount, 4);
    EXPECT_FALSE(energy.m_IsStamCapped);
    frames(2);
    EXPECT_TRUE(object("EnergyTimerText")->activeSelf());
    EXPECT_EQ(timerText(), "04:59");
    EXPECT_EQ(object("EnergyAmountText")->getComponent<engine::Label>()->text, "4");
    advanceDevice(61.0);
    frames(1);
    EXPECT_EQ(timerText(), "03:58");

    // The device clock passes the recharge moment: one read, however many frames it takes to answer.
    advanceDevice(300.0);
    int mostInFlight = 0;
    for (int i = 0; i < 30; ++i)
    {
        frames(1);
        mostInFlight = std::max(mostInFlight, CurrencyManager_Manager::m_Instance->m_ReadsInFlight);
    }
    EXPECT_EQ(mostInFlight, 1);
    // The backend's clock did not move, so the point is not there yet; the countdown restarts from its
    // answer.
    EXPECT_EQ(energy.m_EnergyAmount, 4);
    EXPECT_GT(energy.m_NextFreeTicket, app_->clock().now());

    services_->f_ServiceClock().advance(std::chrono::seconds(301));
    advanceDevice(301.0);
    settle(3);
    EXPECT_EQ(energy.m_EnergyAmount, 5);
    EXPECT_TRUE(energy.m_IsStamCapped);
    EXPECT_FALSE(object("EnergyTimerText")->activeSelf());
}

TEST_F(EconomyTest, PlayNeedsEnergyAndHoursAreNotShown)
{
    launch();
    settle();
    spend("EN", 5);
    frames(1);
    EXPECT_FALSE(object("PlayButton")->getComponent<engine::Button>()->interactable);
    EXPECT_TRUE(object("EnergyTimerText")->activeSelf());
    gain("EN", 1);
    frames(1);
    EXPECT_TRUE(object("PlayButton")->getComponent<engine::Button>()->interactable);

    // 1 h 5 min 9 s, a frame later, shows as 05:08: the hours are not shown.
    Energy_Manager& energy = *Energy_Manager::m_Instance;
    services::playfab::VirtualCurrencyRechargeTime record{5, "", 3909};
    energy.f_CheckEnergy(&record);
    frames(1);
    EXPECT_EQ(timerText(), "05:08");
    // Without a record nothing changes.
    const engine::DateTime ticket = energy.m_NextFreeTicket;
    energy.f_CheckEnergy(nullptr);
    EXPECT_EQ(energy.m_NextFreeTicket, ticket);
}
