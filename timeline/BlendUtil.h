#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace EngineData {

// Two-value interpolation for the motion tracks. The list forms take as many weights as values and
// blend at most two; a call outside that is reported and answers the neutral value (0, the zero vector,
// identity). Each form reads its own weight of a pair: the float form the first weight normalised by
// the sum, the vector form the second weight as it stands, the quaternion form the first weight.
class BlendUtil
{
public:
    static float Blend(const std::vector<float>& values, const std::vector<float>& weights);
    static QuorvEngine::Vector3 Blend(const std::vector<QuorvEngine::Vector3>& values, const std::vector<float>& weights);
    static QuorvEngine::Quaternion Blend(const std::vector<QuorvEngine::Quaternion>& values,
                                         const std::vector<float>& weights);
    // Left to right by the weight clamped to 0..1.
    static QuorvEngine::Vector3 Blend(const QuorvEngine::Vector3& left, const QuorvEngine::Vector3& right, float weight);
};

}  // namespace EngineData
