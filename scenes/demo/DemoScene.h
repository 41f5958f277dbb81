#pragma once
// The scene that proves the engine stack until the game's own scenes take over: a backdrop, an enemy that
// tweens from side to side, the hero playing his animation, a title and a clock label kept by a routine,
// and a "PlayButton" that plays a sound and counts its clicks.
#include <string_view>

namespace engine
{
class Application;
class Scene;
} // namespace engine

namespace demo
{

class DemoScene
{
public:
    static constexpr std::string_view kName = "Demo";

    static void build(engine::Scene& scene);
    // Registers the scene with the application and names it the first one.
    static void registerWith(engine::Application& app);
};

} // namespace demo
