#pragma once
// A parameterless event with an ordered list of listeners, called in the order they were added. Listeners
// added while the event runs are called from the next invocation on.
#include <functional>
#include <vector>

namespace engine
{

class Event
{
public:
    using Listener = std::function<void()>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void invoke() const
    {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i)
        {
            listeners_[i]();
        }
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace engine
