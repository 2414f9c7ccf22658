#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reflect/Reflected.h"

namespace EngineData {

class DialogAnimationFrameElement;

// One lip-sync frame: the visemes that are on at that time, with their weights.
class DialogAnimationFrame : public QuorvEngine::Reflected
{
    QUORV_TYPE(DialogAnimationFrame, QuorvEngine::Reflected)

public:
    DialogAnimationFrame();
    ~DialogAnimationFrame() override;
    DialogAnimationFrame(const DialogAnimationFrame&) = delete;
    DialogAnimationFrame& operator=(const DialogAnimationFrame&) = delete;

    float Time = 0.0f;
    std::vector<std::unique_ptr<DialogAnimationFrameElement>> Elements;

    // The weight of the first element with that viseme index, or 0.
    float GetElementWeight(int32_t visemeIndex) const;
};

}  // namespace EngineData
