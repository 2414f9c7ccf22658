#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace BrimorTest {

// A window of class T on its own entity, named as the window manager registers it.
template <class T>
T* MakeWindow(QuorvEngine::Scene* scene)
{
    return QuorvEngine::Entity::Create(std::string(T::c_windowName), scene)->AddComponent<T>();
}

}  // namespace BrimorTest
