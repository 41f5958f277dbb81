/*
 * Forwards load, show and hide to the network, passing the banner itself along, and keeps no logic
 * here.
 */
#include "services/admob/HouseBanner.h"

#include "services/admob/HouseAdNetwork.h"

namespace services::admob
{

HouseBanner::HouseBanner(HouseAdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
    : network_(network), adUnitId_(std::move(adUnitId)), size_(size), position_(position)
{
}

void HouseBanner::load()
{
    // Needs a shared_ptr to own this banner already; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    network_.loadBanner(shared_from_this());
}

void HouseBanner::show()
{
    network_.setBannerShown(*this, true);
}

void HouseBanner::hide()
{
    network_.setBannerShown(*this, false);
}

} // namespace services::admob
