#pragma once
// A banner's size in density-independent pixels and the screen edge it is anchored to.
namespace services::admob
{

enum class AdPosition
{
    Top,
    Bottom
};

struct AdSize
{
    int width = 320;
    int height = 50;

    // The standard banner, 320 x 50.
    static constexpr AdSize banner() { return AdSize{320, 50}; }
};

} // namespace services::admob
