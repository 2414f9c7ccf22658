#pragma once

#include <string>

#include "engine/reflect/TypeBuilder.h"

// One named sound-control parameter of the middleware and the value an emitter gives it.
struct SonvexControl
{
    std::string m_sonvexName;
    float m_sonvexValue = 0.0f;
};
QUORV_DECLARE_TYPE(SonvexControl)
