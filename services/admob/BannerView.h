#pragma once
// A banner placement made by an ad network for one ad unit. Showing a banner that has not loaded yet puts
// it on screen as soon as it loads.
namespace services::admob
{

class BannerView
{
public:
    virtual ~BannerView() = default;

    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

} // namespace services::admob
