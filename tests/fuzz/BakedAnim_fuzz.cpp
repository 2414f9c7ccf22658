// Baked animation: the scene header, each sequence's header and tables, and the frame walk over the
// sequence file. The first two bytes give the scene header's length; the rest is the sequence file.
#include <algorithm>

#include "timeline/BundledBakedAnimData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    if (size < 2)
        return 0;
    const size_t headerLength = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
    const std::span<const uint8_t> header(data + 2, headerLength);
    const std::span<const uint8_t> sequences(data + 2 + headerLength, size - 2 - headerLength);
    std::shared_ptr<BakedAnims::BundledBakedAnimData> baked = BakedAnims::BundledBakedAnimData::LoadFromBytes(header, sequences);
    if (!baked)
        return 0;

    MyBinaryReader reader(sequences);
    BakedAnims::AnimSequenceFileHeader sequence;
    for (uint32_t offset : baked->sceneHeader().m_sequenceOffsets)
    {
        reader.Rewind();
        reader.Seek(offset, SeekOrigin::Begin);
        sequence.Read(reader);
        if (reader.Failed())
            continue;
        // Without actors every record is skipped whole, which still walks each frame's record chain.
        const int32_t frames = std::min<int32_t>(sequence.m_numFrames, 64);
        for (int32_t frame = 0; frame <= frames; ++frame)
            baked->LerpFrames(frame, frame + 1, 0.5f, sequence);
    }
    // The bone records of the sequence bytes, read as they come.
    reader.Rewind();
    QuorvEngine::Vector3 position;
    QuorvEngine::Quaternion rotation;
    for (int i = 0; i < 64 && !reader.Failed(); ++i)
    {
        BakedAnims::QuantizedData::ReadTranslate(position, reader);
        BakedAnims::QuantizedData::ReadRotate(rotation, reader);
    }
    return 0;
}
