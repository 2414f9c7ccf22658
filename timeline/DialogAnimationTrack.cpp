#include "timeline/DialogAnimationTrack.h"

#include "engine/reflect/TypeRegistry.h"
#include "timeline/DialogAnimationFrame.h"

namespace EngineData {

DialogAnimationTrack::DialogAnimationTrack() = default;
DialogAnimationTrack::~DialogAnimationTrack() = default;

QUORV_REGISTER_TYPE(DialogAnimationTrack, "EngineData.DialogAnimationTrack", QuorvEngine::Reflected)
{
    type.Field("m_frames", &DialogAnimationTrack::m_frames);
}

}  // namespace EngineData
