#pragma once

#include "titleserver/ApiCall.h"
#include "titleserver/TitleConfig.h"
#include "titleserver/UserDataStore.h"

#include <nlohmann/json.hpp>
#include <string>

namespace titleserver
{

// The player data operations, with the title's limits on keys and values.
// Each operation takes the checked call and answers its data member, or throws ApiError.
class DataOperations
{
public:
    DataOperations(const TitleConfig& config, const UserDataStore& userData);

    nlohmann::json getUserData(ApiCall& call);
    nlohmann::json updateUserData(ApiCall& call);

private:
    const TitleConfig& config_;
    const UserDataStore& userData_;
};

} // namespace titleserver
