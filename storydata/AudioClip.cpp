/*
 * Registers the clip's fields and defines its constructor and destructor here, where the wave
 * asset's full type is included. The header only forward-declares that type, which unique_ptr
 * can't delete.
 */
#include "storydata/AudioClip.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectAsset.h"

namespace PlotloomData {

AudioClip::AudioClip() = default;
AudioClip::~AudioClip() = default;

QUORV_REGISTER_TYPE(AudioClip, "PlotloomData.AudioClip", DataEditor::EditableDataObjectWithAsset)
{
    type.Field("StreamingAsset", &AudioClip::StreamingAsset);
    type.Field("waveFile", &AudioClip::waveFile);
    type.Field("duration", &AudioClip::duration);
    type.Field("looping", &AudioClip::looping);
    type.Field("loopCount", &AudioClip::loopCount);
}

}  // namespace PlotloomData
