/*
 * Registers the viseme index and weight under string names that stay the same if the C++ members
 * are renamed.
 */
#include "timeline/DialogAnimationFrameElement.h"

#include "engine/reflect/TypeRegistry.h"

namespace EngineData {

QUORV_REGISTER_TYPE(DialogAnimationFrameElement, "EngineData.DialogAnimationFrameElement", QuorvEngine::Reflected)
{
    type.Field("VisemeIndex", &DialogAnimationFrameElement::VisemeIndex);
    type.Field("Weight", &DialogAnimationFrameElement::Weight);
}

}  // namespace EngineData
