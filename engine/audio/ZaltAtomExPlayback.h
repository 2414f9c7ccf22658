#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace QuorvEngine {

class ZaltAtomSource;

// A handle to one start of a source's cue. It goes stale when the source starts again or is destroyed;
// a stale handle reads -1 and changes nothing.
struct ZaltAtomExPlayback
{
    Ref<ZaltAtomSource> source;
    uint32_t id = 0;

    bool IsCurrent() const;
    // -1 when stale or when the cue is not block-sequenced.
    int32_t GetCurrentBlockIndex() const;
    // The block taken when the current one ends; -1: the following one.
    void SetNextBlockIndex(int32_t index) const;
    int32_t GetNextBlockIndex() const;
};

}  // namespace QuorvEngine
