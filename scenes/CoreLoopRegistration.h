#pragma once
// The core loop's part of the application: its services (the house ad network), the pre-frame hold of the
// game under a full-screen advertisement, the network's due work as part of "busy", and a state reporter for
// each of its singletons.
#include <memory>

namespace engine
{
class Application;
}

class CoreLoopServices;

std::shared_ptr<CoreLoopServices> registerCoreLoop(engine::Application& p_App);
