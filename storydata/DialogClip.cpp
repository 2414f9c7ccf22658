#include "storydata/DialogClip.h"

#include "engine/reflect/TypeRegistry.h"
#include "timeline/DialogAnimationTrack.h"

namespace PlotloomData {

DialogClip::DialogClip() = default;
DialogClip::~DialogClip() = default;

QUORV_REGISTER_TYPE(DialogClip, "PlotloomData.DialogClip", PlotloomData::MonologueClip)
{
    type.Field("AnimationTrack", &DialogClip::AnimationTrack);
}

}  // namespace PlotloomData
