#pragma once
// The game's parameterless event: listeners are bound when the scene is built and run in the order they were
// added.
#include "engine/core/Event.h"

using c_Event = engine::Event;
