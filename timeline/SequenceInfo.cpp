/*
 * Carries one sequence slot from its file's header to playback, then keeps a small window of
 * animation chunks loaded ahead of the current frame. HeaderLoaded must come before TablesLoaded,
 * and each gives the slot up if the load was cancelled in the meantime. After that, SetTime drops
 * the chunks playback has passed and QueueNextChunk asks the manager for the following one.
 */
#include "timeline/SequenceInfo.h"

#include <cmath>

#include "engine/core/Time.h"
#include "foundation/output/Output.h"
#include "timeline/AnimationBakeConstantData.h"
#include "timeline/BakedStreamingManager.h"
#include "timeline/SequenceAnimDataChunk.h"

namespace BakedAnims {

float SequenceInfo::SetTime(float seconds)
{
    if (m_state != State::kInUse)
        return m_state == State::kLoadQueued || m_state == State::kLoadingHeader || m_state == State::kLoadingData ? -1.0f : 0.0f;
    const float fps = AnimationBakeConstantData::s_bakeFramesPerSecond;
    const int32_t last = static_cast<int32_t>(m_sequenceHeader.m_numFrames) - 1;
    // The frame is clamped to the sequence. At 30 baked frames per second and 100 frames, 1.5 s
    // gives frame 45, and the result below is (99 - 45) / 30 = 1.8 s.
    m_currentFrame = static_cast<int32_t>(std::fmin(std::fmax(std::floor(seconds * fps), 0.0f), static_cast<float>(last < 0 ? 0 : last)));
    for (SequenceAnimDataChunk*& chunk : m_loadedChunks)
    {
        // A chunk whose last frame is the current one is still needed, so the test is strict.
        if (chunk != nullptr && chunk->m_chunkEntry.m_lastFrame < m_currentFrame)
        {
            chunk->Unload();
            chunk = nullptr;
        }
    }
    QueueNextChunk();
    return static_cast<float>(last - m_currentFrame) / fps;
}

void SequenceInfo::Unload()
{
    for (SequenceAnimDataChunk*& chunk : m_loadedChunks)
    {
        if (chunk != nullptr)
            chunk->Unload();
        chunk = nullptr;
    }
    m_sequenceFilename.clear();
    m_loadedChunkIndex = -1;
    m_activeSequence = false;
    m_state = State::kAvailable;
}

bool SequenceInfo::HeaderLoaded(MyBinaryReader& reader)
{
    if (m_state == State::kCancelLoading)
    {
        Unload();
        return false;
    }
    m_sequenceHeader.ReadFixedFields(reader);
    // The tables load into the streamer's fixed buffer; a sequence whose tables do not fit is refused.
    if (reader.Failed() || m_sequenceHeader.TableSize() > BakedStreamingManager::c_maxSequenceSize)
    {
        // The message is built first because Unload clears the file name.
        CommonTools::Output::ErrorMsg("Error in BakedStreamingManager - the tables of " + m_sequenceFilename +
                                      " do not fit the sequence buffer; the sequence is not loaded");
        Unload();
        return false;
    }
    m_state = State::kLoadingData;
    return true;
}

void SequenceInfo::TablesLoaded(MyBinaryReader& reader)
{
    if (m_state == State::kCancelLoading)
    {
        Unload();
        return;
    }
    m_sequenceHeader.ReadTables(reader);
    m_state = State::kInUse;
    QueueNextChunk();
}

void SequenceInfo::QueueNextChunk()
{
    // An empty table gives -1 here, which equals the starting index, so nothing is queued.
    if (m_loadedChunkIndex >= static_cast<int32_t>(m_sequenceHeader.m_chunkEntries.size()) - 1)
        return;
    SequenceAnimDataChunk** slot = nullptr;
    for (SequenceAnimDataChunk*& held : m_loadedChunks)
    {
        if (held == nullptr)
        {
            slot = &held;
            break;
        }
    }
    SequenceAnimDataChunk* chunk = slot != nullptr ? m_manager->GetChunk() : nullptr;
    if (chunk == nullptr)
        return;
    // The index advances only once a chunk is in hand, so a failed attempt is repeated by the next
    // call and no entry is skipped.
    ++m_loadedChunkIndex;
    chunk->m_chunkEntry = *m_sequenceHeader.m_chunkEntries[static_cast<size_t>(m_loadedChunkIndex)];
    chunk->m_sequenceInfo = this;
    chunk->m_state = SequenceAnimDataChunk::State::kQueuedForLoad;
    chunk->m_queueTime = QuorvEngine::Time::frameCount();
    *slot = chunk;
    CommonTools::Output::Msg("Load Chunk");
}

} // namespace BakedAnims
