#pragma once

#include <vector>

namespace QuorvEngine {

class Component;

// The components the engine's animation phase steps, in the order they were enabled.
class AnimationPhase
{
public:
    using Step = void (*)(Component&, float deltaTime);
    static void Join(Component& component, Step step);
    static void Leave(const Component& component);

private:
    struct Entry
    {
        Component* component;
        Step step;
    };
    static void Run();
    static std::vector<Entry> s_entries;
};

}  // namespace QuorvEngine
