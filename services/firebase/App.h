#pragma once
// A handle on an initialised set of the app's services; the game keeps the default one once the dependency
// check reports them available.
#include <string>

namespace services::firebase
{

struct App
{
    std::string name;
};

} // namespace services::firebase
