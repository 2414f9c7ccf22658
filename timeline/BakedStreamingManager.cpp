/*
 * Streams baked sequences through a single loader, one request at a time. Callers only queue work
 * by marking sequence slots and chunks; Update, called repeatedly, starts the next request when
 * idle and passes finished data on. A sequence takes two loads in a row, its fixed header and then
 * its tables, both through m_sequenceLoadBuffer, while frame chunks load into their own buffers.
 * Sequences and chunks come from fixed sets of slots, so requests can come back null when all are
 * taken. Init must run first, as it links the sequence slots to this manager.
 */
#include "timeline/BakedStreamingManager.h"

#include "engine/core/Time.h"
#include "foundation/output/Output.h"

using QuorvEngine::ZaltFsLoader;

namespace BakedAnims {

BakedStreamingManager::BakedStreamingManager() : m_sequenceLoadBuffer(c_maxSequenceSize, 0)
{
    m_binaryMemReader.Setup(m_sequenceLoadBuffer, 0);
}

void BakedStreamingManager::Init()
{
    // Guards against a second call running Init over chunks that may already be in use.
    if (m_initialized)
        return;
    m_initialized = true;
    for (SequenceAnimDataChunk& chunk : m_chunks)
        chunk.Init();
    for (SequenceInfo& sequence : m_sequences)
        sequence.m_manager = this;
}

SequenceInfo* BakedStreamingManager::ActivateSequence(const std::string& name)
{
    // Asking again for the active sequence changes nothing, so a caller may do it every frame.
    if (m_activeSequence != nullptr && m_activeSequence->m_sequenceFilename == name)
        return m_activeSequence;
    if (m_activeSequence != nullptr)
    {
        // The old sequence is let go before the new one is looked up, so a slot that Unload makes
        // available can be taken at once. If none is free, no sequence is active afterwards.
        m_activeSequence->m_activeSequence = false;
        m_activeSequence->Unload();
    }
    m_activeSequence = LoadSequence(name);
    if (m_activeSequence != nullptr)
        m_activeSequence->m_activeSequence = true;
    return m_activeSequence;
}

// Finds the slot already holding the name or queues the first free one. Nothing is loaded here; a
// later Update picks the slot up. Null when every slot is taken.
SequenceInfo* BakedStreamingManager::LoadSequence(const std::string& name)
{
    for (SequenceInfo& sequence : m_sequences)
    {
        // A slot being cancelled does not count as a match, because its load is on the way out;
        // the name then gets a fresh slot.
        if (sequence.m_state != SequenceInfo::State::kAvailable && sequence.m_state != SequenceInfo::State::kCancelLoading &&
            sequence.m_sequenceFilename == name)
            return &sequence;
    }
    for (SequenceInfo& sequence : m_sequences)
    {
        if (sequence.m_state == SequenceInfo::State::kAvailable)
        {
            sequence.m_sequenceFilename = name;
            sequence.m_state = SequenceInfo::State::kLoadQueued;
            sequence.m_queueTime = QuorvEngine::Time::frameCount();
            sequence.m_activeSequence = false;
            return &sequence;
        }
    }
    return nullptr;
}

// The scan goes on after a match, since a cancelled slot and a newer one can carry the same name.
void BakedStreamingManager::UnloadSequence(const std::string& name)
{
    for (SequenceInfo& sequence : m_sequences)
    {
        if (sequence.m_sequenceFilename != name)
            continue;
        if (sequence.m_state == SequenceInfo::State::kLoadingHeader || sequence.m_state == SequenceInfo::State::kLoadingData)
            sequence.m_state = SequenceInfo::State::kCancelLoading;
        else if (sequence.m_state == SequenceInfo::State::kLoadQueued)
            sequence.Unload();
    }
}

float BakedStreamingManager::SetSequenceTime(float seconds)
{
    return m_activeSequence != nullptr ? m_activeSequence->SetTime(seconds) : 0.0f;
}

// The chunk is not reserved by this call. The caller must change its state before asking again, or
// the same chunk comes back.
SequenceAnimDataChunk* BakedStreamingManager::GetChunk()
{
    for (SequenceAnimDataChunk& chunk : m_chunks)
        if (chunk.m_state == SequenceAnimDataChunk::State::kAvailable)
            return &chunk;
    return nullptr;
}

void BakedStreamingManager::Unload(SequenceAnimDataChunk* chunk)
{
    if (chunk != nullptr)
        chunk->Unload();
}

void BakedStreamingManager::Update()
{
    if (m_state == State::kIdle)
    {
        // A finished load only returns the state to idle, so the next one starts with the
        // following Update.
        StartNextLoad();
        return;
    }
    const ZaltFsLoader::Status status = m_loader.GetStatus();
    if (status == ZaltFsLoader::Status::kLoading)
        return;
    if (status != ZaltFsLoader::Status::kComplete)
    {
        // Reported each frame while the load stays failed; the streamer keeps waiting.
        CommonTools::Output::ErrorMsg("Error with file load");
        return;
    }
    switch (m_state)
    {
        case State::kLoadingAnimDataChunk:
            m_loadingChunk->LoadComplete();
            m_loadingChunk = nullptr;
            m_state = State::kIdle;
            break;
        case State::kLoadingSequenceHeaderData:
            m_binaryMemReader.Setup(m_sequenceLoadBuffer, 0);
            // The tables follow the fixed 14 bytes and two bytes per object, so with three objects
            // they start at byte 20. The object indices themselves are stepped over. Chaining this
            // load directly, without going idle, keeps other requests from reusing the buffer in
            // between.
            if (m_loadingSequence->HeaderLoaded(m_binaryMemReader) &&
                m_loader.Load(m_loadingSequence->m_sequenceFilename, AnimSequenceFileHeader::c_structSize + 2 * m_loadingSequence->m_sequenceHeader.m_numObjects,
                              m_loadingSequence->m_sequenceHeader.TableSize(), m_sequenceLoadBuffer))
            {
                m_state = State::kLoadingSequenceTableData;
                break;
            }
            // A header that was turned down or a table load that was refused frees the streamer
            // for the next request.
            m_loadingSequence = nullptr;
            m_state = State::kIdle;
            break;
        case State::kLoadingSequenceTableData:
            // The buffer is far from filled by most tables and may hold bytes of earlier loads;
            // limiting the reader to the table's size keeps it from running into them.
            m_binaryMemReader.Setup(std::span<const uint8_t>(m_sequenceLoadBuffer).first(static_cast<size_t>(m_loadingSequence->m_sequenceHeader.TableSize())),
                                    AnimSequenceFileHeader::c_structSize);
            m_loadingSequence->TablesLoaded(m_binaryMemReader);
            m_loadingSequence = nullptr;
            m_state = State::kIdle;
            break;
        case State::kIdle:
            break;
    }
}

void BakedStreamingManager::StartNextLoad()
{
    SequenceInfo* queued = nullptr;
    // The oldest queued sequence wins. Queue times are frame numbers, so two requests from one
    // frame tie, and the lower slot goes first.
    for (SequenceInfo& sequence : m_sequences)
        if (sequence.m_state == SequenceInfo::State::kLoadQueued && (queued == nullptr || sequence.m_queueTime < queued->m_queueTime))
            queued = &sequence;
    if (queued != nullptr)
    {
        queued->m_state = SequenceInfo::State::kLoadingHeader;
        m_loadingSequence = queued;
        m_state = State::kLoadingSequenceHeaderData;
        m_loader.Load(queued->m_sequenceFilename, 0, AnimSequenceFileHeader::c_structSize, m_sequenceLoadBuffer);
        return;
    }
    // Chunks get their turn only when no sequence is queued, since a sequence needs its tables
    // before its chunks can be located.
    SequenceAnimDataChunk* next = nullptr;
    for (SequenceAnimDataChunk& chunk : m_chunks)
    {
        if (chunk.m_state != SequenceAnimDataChunk::State::kQueuedForLoad)
            continue;
        const bool active = chunk.m_sequenceInfo == m_activeSequence;
        const bool nextActive = next != nullptr && next->m_sequenceInfo == m_activeSequence;
        // Chunks of the active sequence come before all others, and within each group the oldest
        // goes first. With a foreign chunk queued at 10 and active ones at 12 and 15, the one from
        // 12 is loaded.
        if (next == nullptr || (active && !nextActive) || (active == nextActive && chunk.m_queueTime < next->m_queueTime))
            next = &chunk;
    }
    if (next == nullptr)
        return;
    next->m_state = SequenceAnimDataChunk::State::kLoading;
    m_loadingChunk = next;
    m_state = State::kLoadingAnimDataChunk;
    // A frame larger than a chunk buffer sits alone in an oversized chunk; the load refuses it and
    // reports the failure like any other.
    m_loader.Load(next->m_sequenceInfo->m_sequenceFilename, next->m_chunkEntry.m_offset, next->m_chunkEntry.m_chunkSize, next->m_dataBuffer);
}

} // namespace BakedAnims
