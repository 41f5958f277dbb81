#pragma once
// The game's part of the application: the main scene's builder (the first scene), the state reporters of the
// automation channel, the --autoplay bot and the content checks of the game's own files.
namespace engine
{
class Application;
}

void registerGame(engine::Application& p_App);
