// The game's executable: parses the command line, lets the scenes register with the application, runs it.
// The demo scene stays reachable with --scene Demo; the game names its own first scene.
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "scenes/GameRegistration.h"
#include "scenes/demo/DemoScene.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    engine::Options options;
    std::string error;
    if (!engine::Options::parse(std::vector<std::string>(argv + 1, argv + argc), options, error))
    {
        std::cerr << "sidestrike: " << error << "\n";
        return 2;
    }
    engine::Application app(std::move(options));
    demo::DemoScene::registerWith(app);
    registerGame(app);
    return app.run();
}
