/*
 * Moves a chunk buffer between free, loading and in use, and points its reader at the loaded
 * bytes.
 */
#include "timeline/SequenceAnimDataChunk.h"

#include "timeline/AnimSequenceFileHeader.h"

namespace BakedAnims {

void SequenceAnimDataChunk::Init()
{
    m_dataBuffer.assign(AnimSequenceFileHeader::c_maxChunkSIze, 0);
    m_binaryMemoryReader.Setup(m_dataBuffer, 0);
    m_state = State::kAvailable;
}

void SequenceAnimDataChunk::LoadComplete()
{
    if (m_state == State::kCancelLoading)
    {
        m_state = State::kAvailable;
        return;
    }
    // The buffer has room for the largest chunk, so the reader sees only the first m_chunkSize
    // bytes, which must not exceed it.
    m_binaryMemoryReader.Setup(std::span<const uint8_t>(m_dataBuffer).first(m_chunkEntry.m_chunkSize), m_chunkEntry.m_offset);
    m_state = State::kInUse;
}

void SequenceAnimDataChunk::Unload()
{
    m_state = m_state == State::kLoading ? State::kCancelLoading : State::kAvailable;
}

} // namespace BakedAnims
