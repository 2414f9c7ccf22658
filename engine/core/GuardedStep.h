#pragma once

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

// Runs one step of a component: an exception it throws is logged, naming the component's type and the
// step, and never stops the frame or pass that called it.
template <class Call>
void GuardedStep(Component* component, const char* step, Call&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        Debug::LogError(std::string("Exception in ") + component->GetType().name + "." + step + ": " + e.what());
    }
    catch (...)
    {
        Debug::LogError(std::string("Exception in ") + component->GetType().name + "." + step);
    }
}

}  // namespace QuorvEngine
