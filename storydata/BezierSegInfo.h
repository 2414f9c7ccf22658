#pragma once

#include "engine/reflect/Reflected.h"

namespace DataEditor {

// The length table entry of one path segment: its length, the length before it, and both as parts
// of the whole path.
class BezierSegInfo : public QuorvEngine::Reflected
{
    QUORV_TYPE(BezierSegInfo, QuorvEngine::Reflected)

public:
    float segLength = 0.0f;
    float priorLength = 0.0f;
    float parameter = 0.0f;
    float fractionOfWhole = 0.0f;
};

}  // namespace DataEditor
