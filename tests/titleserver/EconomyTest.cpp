// Virtual currencies, the energy recharge and the catalog through the real client.
#include "TitleFixture.h"

namespace titletest
{
namespace
{

using namespace services::playfab;

// The helpers turn the client's callback calls into blocking ones, so a test reads as a sequence
// of steps. Time passes for the service when a test calls advance.
class EconomyTest : public TitleFixture
{
protected:
    // A failed call is recorded but does not stop the test here, and the caller then gets a
    // default-constructed result.
    GetUserInventoryResult inventory(Client& client)
    {
        const auto outcome = await<GetUserInventoryResult>(
            client, [&](auto ok, auto err) { client.getUserInventory(GetUserInventoryRequest{}, ok, err); });
        EXPECT_TRUE(outcome.ok()) << outcome.errorName();
        return outcome.result.value_or(GetUserInventoryResult{});
    }

    // The whole outcome is returned unchecked, so that tests can look at refusals as well as at
    // balances.
    Outcome<ModifyUserVirtualCurrencyResult> add(Client& client, const std::string& code, int amount)
    {
        AddUserVirtualCurrencyRequest request{code, amount, std::nullopt};
        return await<ModifyUserVirtualCurrencyResult>(client, [&](auto ok, auto err)
                                                      { client.addUserVirtualCurrency(request, ok, err); });
    }

    Outcome<ModifyUserVirtualCurrencyResult> subtract(Client& client, const std::string& code, int amount)
    {
        SubtractUserVirtualCurrencyRequest request{code, amount, std::nullopt};
        return await<ModifyUserVirtualCurrencyResult>(
            client, [&](auto ok, auto err) { client.subtractUserVirtualCurrency(request, ok, err); });
    }
};

TEST_F(EconomyTest, ANewPlayerHasTheSixCurrenciesAndFiveEnergy)
{
    loginCustom(*client_, "wallet");
    const GetUserInventoryResult result = inventory(*client_);
    const std::map<std::string, int> expected = {{"BE", 0}, {"EN", 5}, {"BF", 0},
                                                 {"MF", 0}, {"AF", 0}, {"MA", 0}};
    // Comparing whole maps catches an extra currency as well as a missing one. Energy starts at 5,
    // which is also its recharge maximum.
    EXPECT_EQ(*result.virtualCurrency, expected);
    EXPECT_TRUE(result.inventory->empty());
    ASSERT_EQ(result.virtualCurrencyRechargeTimes->count("EN"), 1u);
    EXPECT_EQ(result.virtualCurrencyRechargeTimes->size(), 1u) << "only EN recharges";
    EXPECT_EQ(result.virtualCurrencyRechargeTimes->at("EN").rechargeMax, 5);
}

TEST_F(EconomyTest, AddAndSubtractAnswerTheNewBalance)
{
    loginCustom(*client_, "wallet");
    const auto added = add(*client_, "BE", 120);
    ASSERT_TRUE(added.ok()) << added.errorName();
    EXPECT_EQ(added.result->balance, 120);
    EXPECT_EQ(added.result->balanceChange, 120);
    EXPECT_EQ(added.result->virtualCurrency, "BE");
    EXPECT_EQ(added.result->playFabId, client_->playFabId());
    // The change is signed and the balance is the one after the call: 120 - 20 gives 100 with a
    // change of -20.
    const auto spent = subtract(*client_, "BE", 20);
    EXPECT_EQ(spent.result->balance, 100);
    EXPECT_EQ(spent.result->balanceChange, -20);
    // The first MA gives 1, so the BE movements above did not touch this balance.
    EXPECT_EQ(add(*client_, "MA", 1).result->balance, 1);
    // 100 + 2147483647 does not fit in 32 bits. The call still succeeds and the balance stops at
    // the maximum instead of wrapping to a negative number.
    EXPECT_EQ(add(*client_, "BE", 2147483647).result->balance, 2147483647) << "capped at the 32-bit maximum";
}

// Checks both sides of the limit: 11 from a balance of 10 is refused as a whole, with no partial
// spend, and exactly 10 is accepted.
TEST_F(EconomyTest, SubtractingMoreThanTheBalanceIsRefusedAndChangesNothing)
{
    loginCustom(*client_, "wallet");
    ASSERT_TRUE(add(*client_, "BE", 10).ok());
    const auto refused = subtract(*client_, "BE", 11);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->error, "InsufficientFunds");
    EXPECT_EQ(refused.error->errorCode, 1059);
    EXPECT_EQ(inventory(*client_).virtualCurrency->at("BE"), 10);
    EXPECT_EQ(subtract(*client_, "BE", 10).result->balance, 0) << "spending the whole balance is fine";
}

TEST_F(EconomyTest, UnknownCurrenciesAndBadAmountsAreRefused)
{
    loginCustom(*client_, "wallet");
    // GC is not one of the six currencies, and the lower-case code shows that case matters. A
    // negative add is refused too, as it would be a spend by another route.
    EXPECT_EQ(add(*client_, "GC", 1).errorName(), "InvalidVirtualCurrency");
    EXPECT_EQ(subtract(*client_, "be", 1).errorName(), "InvalidVirtualCurrency");
    EXPECT_EQ(add(*client_, "BE", -5).errorName(), "InvalidParams");
    EXPECT_EQ(inventory(*client_).virtualCurrency->at("BE"), 0);
}

// Whatever order the requests are handled in, a balance of 25 pays for exactly 25 of the 40 and
// leaves 15 refused. A service that read the balance and wrote it back in separate, unguarded
// steps could let more through.
TEST_F(EconomyTest, ConcurrentSubtractsNeverSpendMoreThanTheBalance)
{
    loginCustom(*client_, "wallet");
    ASSERT_TRUE(add(*client_, "BE", 25).ok());
    // 40 requests in flight at once, over parallel connections.
    int succeeded = 0;
    int refused = 0;
    // The loop does not wait for answers. The callbacks hold references to the two counters, so
    // the test must not return before all 40 calls have ended.
    for (int i = 0; i < 40; ++i)
    {
        client_->subtractUserVirtualCurrency(
            {"BE", 1, std::nullopt}, [&](const ModifyUserVirtualCurrencyResult&) { ++succeeded; },
            [&](const PlayFabError& error)
            {
                EXPECT_EQ(error.error, "InsufficientFunds");
                ++refused;
            });
    }
    // Both kinds of answer count towards the 40, so a wrong split still ends the wait and shows up
    // in the checks below.
    pollUntil(*client_, [&] { return succeeded + refused == 40; });
    EXPECT_EQ(succeeded, 25);
    EXPECT_EQ(refused, 15);
    EXPECT_EQ(inventory(*client_).virtualCurrency->at("BE"), 0);
}

TEST_F(EconomyTest, EnergyRechargesOnTheServiceClockUpToItsMaximum)
{
    loginCustom(*client_, "energy");
    // Taking 3 of the full 5 starts the countdown. One unit comes back every 300 seconds, so at
    // 10:00:00 the next is due at 10:05:00.
    ASSERT_TRUE(subtract(*client_, "EN", 3).ok());
    auto state = inventory(*client_);
    EXPECT_EQ(state.virtualCurrency->at("EN"), 2);
    EXPECT_EQ(state.virtualCurrencyRechargeTimes->at("EN").secondsToRecharge, 300);
    EXPECT_EQ(state.virtualCurrencyRechargeTimes->at("EN").rechargeTime, "2026-05-01T10:05:00.000Z");

    // One second before the unit is due the balance has not moved. The next second completes the
    // 300, adds one unit and begins a new countdown.
    advance(std::chrono::seconds(299));
    state = inventory(*client_);
    EXPECT_EQ(state.virtualCurrency->at("EN"), 2);
    EXPECT_EQ(state.virtualCurrencyRechargeTimes->at("EN").secondsToRecharge, 1);
    advance(std::chrono::seconds(1));
    state = inventory(*client_);
    EXPECT_EQ(state.virtualCurrency->at("EN"), 3);
    EXPECT_EQ(state.virtualCurrencyRechargeTimes->at("EN").secondsToRecharge, 300);

    // A spend in between keeps the running countdown; the balance stops at the maximum.
    advance(std::chrono::seconds(100));
    // 100 seconds into the countdown the balance goes from 3 to 2 and 200 seconds remain.
    // Restarting at 300 with each spend would let frequent spending hold the recharge back.
    EXPECT_EQ(subtract(*client_, "EN", 1).result->balance, 2);
    EXPECT_EQ(inventory(*client_).virtualCurrencyRechargeTimes->at("EN").secondsToRecharge, 200);
    // Three hours hold 36 periods, far more than the 3 missing units.
    advance(std::chrono::hours(3));
    EXPECT_EQ(inventory(*client_).virtualCurrency->at("EN"), 5);
    // Grants may go above the maximum; recharge then waits.
    EXPECT_EQ(add(*client_, "EN", 5).result->balance, 10);
    // An hour would be worth 12 units. At 10, above the maximum of 5, none is added and the
    // surplus is not cut back either.
    advance(std::chrono::hours(1));
    EXPECT_EQ(inventory(*client_).virtualCurrency->at("EN"), 10);
}

TEST_F(EconomyTest, CatalogVersionOneHoldsTheTitlesItems)
{
    loginCustom(*client_, "shopper");
    GetCatalogItemsRequest request;
    request.catalogVersion = "1.0";
    const auto catalog = await<GetCatalogItemsResult>(*client_, [&](auto ok, auto err)
                                                      { client_->getCatalogItems(request, ok, err); });
    ASSERT_TRUE(catalog.ok()) << catalog.errorName();
    // An empty catalog would pass the loop below without checking anything, so it has to stop the
    // test here.
    ASSERT_FALSE(catalog.result->catalog->empty());
    for (const CatalogItem& item : *catalog.result->catalog)
    {
        EXPECT_FALSE(item.itemId.empty());
        EXPECT_EQ(item.catalogVersion, "1.0");
        EXPECT_TRUE(item.virtualCurrencyPrices && item.virtualCurrencyPrices->count("BE"));
    }
    // An unknown version is a success with an empty list, not an error. The lambda captures the
    // request by reference, so changing this field is enough.
    request.catalogVersion = "9.9";
    EXPECT_TRUE(await<GetCatalogItemsResult>(*client_, [&](auto ok, auto err)
                                             { client_->getCatalogItems(request, ok, err); })
                    .result->catalog->empty());
}

} // namespace
} // namespace titletest
