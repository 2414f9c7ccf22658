#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace QuorvEngine {

// Whether every channel of the colour is a finite number; when not, the engine log warns, naming what
// was to be set ("Light.color"), and the caller keeps its old colour.
bool IsFiniteColor(const Color& color, std::string_view what);

}  // namespace QuorvEngine
