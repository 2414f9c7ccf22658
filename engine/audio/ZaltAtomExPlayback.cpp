/*
 * Forwards block queries and changes to the source's player, but only while the handle's id
 * matches the playback started last.
 */
#include "engine/audio/ZaltAtomExPlayback.h"

#include "engine/audio/ZaltAtomSource.h"

namespace QuorvEngine {

bool ZaltAtomExPlayback::IsCurrent() const
{
    const ZaltAtomSource* owner = source.get();
    // A player that has never started also has id 0, so without the zero test a default id would
    // match it.
    return owner != nullptr && id != 0 && owner->player().playbackId() == id;
}

int32_t ZaltAtomExPlayback::GetCurrentBlockIndex() const
{
    return IsCurrent() ? source->player().currentBlockIndex() : -1;
}

void ZaltAtomExPlayback::SetNextBlockIndex(int32_t index) const
{
    if (IsCurrent())
        source->player().SetNextBlockIndex(index);
}

int32_t ZaltAtomExPlayback::GetNextBlockIndex() const { return IsCurrent() ? source->player().nextBlockIndex() : -1; }

}  // namespace QuorvEngine
