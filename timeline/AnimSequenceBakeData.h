#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "timeline/AnimSequenceFileHeader.h"
#include "timeline/QuantizedFrame.h"

namespace BakedAnims {

// One sequence being baked: the rigs its header lists, its frames, and where it was written.
struct AnimSequenceBakeData {
    std::vector<int32_t> m_objectIndices;
    std::vector<QuantizedFrame> m_frames;
    int32_t m_activeFrameNumber = 0;
    std::string m_sequenceId;
    std::unique_ptr<AnimSequenceFileHeader> m_asfh;
    uint32_t m_offset = 0;
};

} // namespace BakedAnims
