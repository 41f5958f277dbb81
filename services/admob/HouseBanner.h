#pragma once
// The house network's banner: drawn by the game at its anchor while it is shown and loaded.
#include "services/admob/AdSize.h"
#include "services/admob/BannerView.h"

#include <memory>
#include <string>

namespace services::admob
{

class HouseAdNetwork;

class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner>
{
public:
    HouseBanner(HouseAdNetwork& network, std::string adUnitId, AdSize size, AdPosition position);

    void load() override;
    void show() override;
    void hide() override;

private:
    friend class HouseAdNetwork;

    HouseAdNetwork& network_;
    const std::string adUnitId_;
    const AdSize size_;
    const AdPosition position_;
    bool loaded_ = false;
    bool shown_ = false;
};

} // namespace services::admob
