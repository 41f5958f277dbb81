// Player data through the real client.
#include "TitleFixture.h"

namespace titletest
{
namespace
{

using namespace services::playfab;

// Stores and reads player data through the client. write() and read() wrap one request each and
// return an Outcome, and publicData() builds the usual write with public permission. Tests follow
// two things the service keeps for a player: the map of keys and a data version, which shows
// whether a write took effect. The calls act on the logged-in player, so loginCustom() comes
// first.
class DataTest : public TitleFixture
{
protected:
    Outcome<UpdateUserDataResult> write(Client& client, UpdateUserDataRequest request)
    {
        return await<UpdateUserDataResult>(client, [&](auto ok, auto err)
                                           { client.updateUserData(request, ok, err); });
    }

    // Without a player id, key list or version the request returns everything the caller owns.
    Outcome<GetUserDataResult> read(Client& client, GetUserDataRequest request = {})
    {
        return await<GetUserDataResult>(client,
                                        [&](auto ok, auto err) { client.getUserData(request, ok, err); });
    }

    // A value may be an empty optional, which deletes its key instead of storing an empty string.
    static UpdateUserDataRequest publicData(std::map<std::string, std::optional<std::string>> data)
    {
        UpdateUserDataRequest request;
        request.data = std::move(data);
        request.permission = UserDataPermission::Public;
        return request;
    }
};

TEST_F(DataTest, WritesReadBackWithPermissionAndAVersionThatEveryWriteRaises)
{
    loginCustom(*client_, "data");
    const auto empty = read(*client_);
    ASSERT_TRUE(empty.ok());
    // A player without data gets an empty map at version 0, not a missing one.
    EXPECT_TRUE(empty.result->data->empty());
    EXPECT_EQ(empty.result->dataVersion, 0u);

    const auto first = write(*client_, publicData({{"SkinList", "1000"}, {"EquippedSkin", "0"}}));
    ASSERT_TRUE(first.ok()) << first.errorName();
    EXPECT_EQ(first.result->dataVersion, 1u);
    // Names SkinList alone; EquippedSkin must keep its 0, since a write merges into the stored
    // keys rather than replacing them.
    const auto second = write(*client_, publicData({{"SkinList", "1100"}}));
    EXPECT_EQ(second.result->dataVersion, 2u);

    GetUserDataRequest own;
    own.playFabId = client_->playFabId();
    const auto loaded = read(*client_, own);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.result->dataVersion, 2u);
    const auto& data = *loaded.result->data;
    EXPECT_EQ(data.at("SkinList").value, "1100");
    EXPECT_EQ(data.at("SkinList").permission, "Public");
    EXPECT_EQ(data.at("SkinList").lastUpdated, "2026-05-01T10:00:00.000Z");
    EXPECT_EQ(data.at("EquippedSkin").value, "0");

    GetUserDataRequest unchanged;
    // The stored version is also 2, so nothing is newer and the map is left out altogether, unlike
    // the empty map of a new player.
    unchanged.ifChangedFromDataVersion = 2;
    EXPECT_FALSE(read(*client_, unchanged).result->data);
    GetUserDataRequest keys;
    // Two keys are stored and one is asked for, so one comes back.
    keys.keys = std::vector<std::string>{"EquippedSkin"};
    EXPECT_EQ(read(*client_, keys).result->data->size(), 1u);

    // The mirror records read the result back from its JSON text.
    const nlohmann::json text = nlohmann::json::parse(Client::toJsonText(*loaded.result));
    EXPECT_EQ(text["Data"]["SkinList"]["Value"], "1100");
    EXPECT_EQ(text["DataVersion"], 2);
}

TEST_F(DataTest, NullValuesAndKeysToRemoveDelete)
{
    loginCustom(*client_, "data");
    ASSERT_TRUE(write(*client_, publicData({{"A", "1"}, {"B", "2"}, {"C", "3"}})).ok());
    // Deletes A through a null value; the next write deletes B through the key list. C is named in
    // neither and must survive.
    ASSERT_TRUE(write(*client_, publicData({{"A", std::nullopt}})).ok());
    UpdateUserDataRequest removal;
    removal.keysToRemove = std::vector<std::string>{"B"};
    ASSERT_TRUE(write(*client_, removal).ok());
    const auto loaded = read(*client_);
    ASSERT_EQ(loaded.result->data->size(), 1u);
    EXPECT_EQ(loaded.result->data->count("C"), 1u);
    // The removal request sets no permission, and that must not change the one C was stored with.
    EXPECT_EQ(loaded.result->data->at("C").permission, "Public");
}

TEST_F(DataTest, LimitsAreRefusedWithTheirErrorNamesAndChangeNothing)
{
    loginCustom(*client_, "data");
    ASSERT_TRUE(write(*client_, publicData({{"Keep", "1"}})).ok());
    std::map<std::string, std::optional<std::string>> many;
    // Keys k0 to k10, eleven in one write.
    for (int i = 0; i < 11; ++i)
    {
        many["k" + std::to_string(i)] = "v";
    }
    // Each case breaks one rule. The oversized value aims at the stored Keep, so a partly applied
    // write would show in the final read.
    const std::pair<std::map<std::string, std::optional<std::string>>, const char*> cases[] = {
        {many, "TooManyKeys"},
        {{{std::string(101, 'k'), "v"}}, "KeyLengthExceeded"},
        {{{"Keep", std::string(300001, 'v')}}, "DataLengthExceeded"},
        {{{"!hidden", "v"}}, "InvalidParams"},
        {{{"   ", "v"}}, "InvalidParams"},
    };
    for (const auto& [data, error] : cases)
    {
        EXPECT_EQ(write(*client_, publicData(data)).errorName(), error);
    }
    const auto loaded = read(*client_);
    // Five writes were refused and the version is still the 1 of the first, so a refusal neither
    // stores nor counts.
    EXPECT_EQ(loaded.result->dataVersion, 1u);
    EXPECT_EQ(loaded.result->data->at("Keep").value, "1");
}

TEST_F(DataTest, AnotherPlayersDataIsRefused)
{
    Client& other = newClient();
    loginCustom(other, "other");
    // Stored as public on purpose: the refusal below then depends on who owns the data, not on its
    // permission.
    ASSERT_TRUE(write(other, publicData({{"Secret", "x"}})).ok());
    loginCustom(*client_, "me");
    GetUserDataRequest request;
    request.playFabId = other.playFabId();
    const auto outcome = read(*client_, request);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->error, "NotAuthorizedByTitle");
    EXPECT_EQ(outcome.error->httpStatus, 403);
}

} // namespace
} // namespace titletest
