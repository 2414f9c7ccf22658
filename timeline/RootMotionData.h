#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflected.h"

namespace DataEditor {
class AnimCurveData;
}

namespace EngineData {

// The root motion of a clip as curves: translation along each axis (authored in centimetres, read in
// metres) and the facing angle about the vertical axis (degrees), over clip time. An absent curve reads
// 0. Reading moves the curves' search caches.
class RootMotionData : public QuorvEngine::Reflected
{
    QUORV_TYPE(RootMotionData, QuorvEngine::Reflected)

public:
    // Centimetres to metres.
    static constexpr float c_fbxToQuorv = 0.01f;

    RootMotionData();
    ~RootMotionData() override;
    RootMotionData(const RootMotionData&) = delete;
    RootMotionData& operator=(const RootMotionData&) = delete;

    static QuorvEngine::Vector3 ToQuorvScale(const QuorvEngine::Vector3& value) { return value * c_fbxToQuorv; }

    // The root displacement from the clip's start to clip time t, in metres.
    QuorvEngine::Vector3 GetPositionAtTime(float t);
    QuorvEngine::Vector3 GetFirstPosition() { return GetPositionAtTime(0.0f); }
    // Each translation curve read at its entry count less one, which reaches its last entry once that
    // is at least the curve's time span.
    QuorvEngine::Vector3 GetLastPosition();
    // (0, facing, 0) in degrees.
    QuorvEngine::Vector3 GetRotationAtTime(float t);
    QuorvEngine::Vector3 GetFirstRotation() { return GetRotationAtTime(0.0f); }
    QuorvEngine::Vector3 GetLastRotation();

    std::unique_ptr<DataEditor::AnimCurveData> transX;
    std::unique_ptr<DataEditor::AnimCurveData> transY;
    std::unique_ptr<DataEditor::AnimCurveData> transZ;
    std::unique_ptr<DataEditor::AnimCurveData> facing;
};

}  // namespace EngineData
