#pragma once

#include <cstdint>

#include "engine/reflect/Reflected.h"

namespace EngineData {

// One viseme of a lip-sync frame and its weight.
class DialogAnimationFrameElement : public QuorvEngine::Reflected
{
    QUORV_TYPE(DialogAnimationFrameElement, QuorvEngine::Reflected)

public:
    int32_t VisemeIndex = 0;
    float Weight = 0.0f;
};

}  // namespace EngineData
