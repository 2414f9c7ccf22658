#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "timeline/AnimatedObject.h"

namespace BakedAnims {

// The scene header file: data version, additive flag and frame rate (by version), the animated
// objects, the sequence ids and where each sequence begins in the sequence file.
struct AnimSceneData {
    static constexpr uint8_t c_magic[4] = {0x56, 0x45, 0x52, 0xAA};

    uint16_t m_numObjects = 0;
    uint16_t m_numSequences = 0;
    std::vector<AnimatedObject> m_objects;
    std::vector<std::string> m_sequenceIds;
    std::vector<uint32_t> m_sequenceOffsets;
    bool m_additiveData = false;
    uint16_t m_framesPerSecond = 60;
    uint16_t m_dataVersion = 0;

    void Write(MyBinaryWriter& writer) const;
    // Version 0 when the bytes do not start with the magic; the reader is left after the version.
    static uint16_t ReadDataVersion(MyBinaryReader& reader);
    // False (the reader says why) when the bytes end early or an object entry is damaged.
    bool Read(MyBinaryReader& reader);
};

} // namespace BakedAnims
