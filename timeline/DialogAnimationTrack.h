#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflected.h"

namespace EngineData {

class DialogAnimationFrame;

// Lip-sync data of one line: viseme frames in time order.
class DialogAnimationTrack : public QuorvEngine::Reflected
{
    QUORV_TYPE(DialogAnimationTrack, QuorvEngine::Reflected)

public:
    DialogAnimationTrack();
    ~DialogAnimationTrack() override;
    DialogAnimationTrack(const DialogAnimationTrack&) = delete;
    DialogAnimationTrack& operator=(const DialogAnimationTrack&) = delete;

    std::vector<std::unique_ptr<DialogAnimationFrame>> m_frames;
};

}  // namespace EngineData
