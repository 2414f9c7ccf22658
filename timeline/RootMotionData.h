#pragma once

#include <memory>

#include "engine/reflect/Reflected.h"

namespace DataEditor {
class AnimCurveData;
}

namespace EngineData {

// The root motion of a clip as curves: translation along each axis and the facing angle, over clip time.
class RootMotionData : public QuorvEngine::Reflected
{
    QUORV_TYPE(RootMotionData, QuorvEngine::Reflected)

public:
    RootMotionData();
    ~RootMotionData() override;
    RootMotionData(const RootMotionData&) = delete;
    RootMotionData& operator=(const RootMotionData&) = delete;

    std::unique_ptr<DataEditor::AnimCurveData> transX;
    std::unique_ptr<DataEditor::AnimCurveData> transY;
    std::unique_ptr<DataEditor::AnimCurveData> transZ;
    std::unique_ptr<DataEditor::AnimCurveData> facing;
};

}  // namespace EngineData
