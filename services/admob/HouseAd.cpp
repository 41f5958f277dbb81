/*
 * Passes load and show on to the network with a shared pointer to itself, so a std::shared_ptr
 * must own the ad.
 */
#include "services/admob/HouseAd.h"

#include "services/admob/HouseAdNetwork.h"

namespace services::admob
{

HouseAd::HouseAd(HouseAdNetwork& network, std::string adUnitId, bool rewarded)
    : network_(network), adUnitId_(std::move(adUnitId)), rewarded_(rewarded)
{
}

void HouseAd::load()
{
    network_.loadAd(shared_from_this());
}

void HouseAd::show()
{
    network_.showAd(shared_from_this());
}

} // namespace services::admob
