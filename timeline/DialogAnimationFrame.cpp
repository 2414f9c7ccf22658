/*
 * Registers a lip-sync frame's fields and looks up a viseme's weight by a linear scan.
 */
#include "timeline/DialogAnimationFrame.h"

#include "engine/reflect/TypeRegistry.h"
#include "timeline/DialogAnimationFrameElement.h"

namespace EngineData {

// Defined here, where the element type is complete, since destroying the unique_ptr elements needs
// it.
DialogAnimationFrame::DialogAnimationFrame() = default;
DialogAnimationFrame::~DialogAnimationFrame() = default;

QUORV_REGISTER_TYPE(DialogAnimationFrame, "EngineData.DialogAnimationFrame", QuorvEngine::Reflected)
{
    type.Field("Time", &DialogAnimationFrame::Time);
    type.Field("Elements", &DialogAnimationFrame::Elements);
}

float DialogAnimationFrame::GetElementWeight(int32_t visemeIndex) const
{
    // Null elements are skipped.
    for (const auto& element : Elements)
        if (element && element->VisemeIndex == visemeIndex)
            return element->Weight;
    return 0.0f;
}

}  // namespace EngineData
