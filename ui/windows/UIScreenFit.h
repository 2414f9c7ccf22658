#pragma once

#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// Where a floating element (a hotspot's label, its verb menu) may stand: the shift that brings its
// bounds inside the screen and off the boxes the HUD keeps for its own controls, by as little as it
// can be moved. An element larger than the screen is kept at the screen's left and top; where no
// shift clears every box inside the screen, the element only stays inside the screen.
namespace UIScreenFit {

QuorvEngine::Vector2 Fit(const QuorvEngine::Rect& bounds, const QuorvEngine::Rect& screen, std::span<const QuorvEngine::Rect> keepClear);

}  // namespace UIScreenFit
