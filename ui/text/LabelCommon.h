#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIWidget.h"
#include "ui/text/TextEngineCommon.h"

// What the two label classes (bitmap-font and dynamic-font) do alike around their text engines.
namespace LabelCommon {

constexpr int32_t c_unbounded = 1000000;
constexpr int32_t c_measureSize = 100000;

inline int32_t EvenUp(int32_t v) { return v + (v & 1); }

// Sets field to value; true when that changed it.
template <class T>
bool Differs(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// A box side when only part of the rectangle is drawn: rounded unless the whole side is drawn.
int32_t RegionSide(float fraction, int32_t side);

// The text with the label's modifier applied (upper or lower case, invariant, or the custom function).
enum class ModifierKind : int32_t
{
    None = 0,
    ToUppercase = 1,
    ToLowercase = 2,
    Custom = 255,
};
std::string Modified(const std::string& text, ModifierKind modifier, const std::function<std::string(const std::string&)>& custom);

// Automatic alignment follows the pivot's column.
TextEngineCommon::Alignment Resolve(TextEngineCommon::Alignment alignment, QuorvEngine::UIWidget::Pivot pivot);

// Moves the engine's vertices (from start) from the text's top-left origin to the widget's pivot;
// the shift made.
QuorvEngine::Vector2 ApplyOffset(const QuorvEngine::UIWidget& widget, float printedHeight, std::vector<QuorvEngine::Vector3>& verts,
                                 size_t start);

// The size a resizing label takes from its printed size, each side at least its minimum, scaled back
// by the draw region and rounded even-up; width is kept unless resizing freely.
void ResizeToPrinted(QuorvEngine::UIWidget& widget, QuorvEngine::Vector2 printed, bool freely, int32_t minWidth, int32_t minHeight);

}  // namespace LabelCommon
