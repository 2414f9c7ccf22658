/*
 * Simulates playback as a small state machine: Start goes to Prep, or to Error without a cue, the
 * first Advance turns Prep into Playing, and reaching the end gives PlayEnd. Plain cues are timed
 * against their total length, while block-sequenced cues are timed block by block in
 * AdvanceBlocks. Settings are kept apart from playback state, so they carry over from one start to
 * the next until ResetParameters.
 */
#include "engine/audio/ZaltAtomExPlayer.h"

#include <cmath>

#include "engine/audio/ZaltAtomExPlayback.h"

namespace QuorvEngine {

namespace {

// Frame times add up in binary fractions; a whole millisecond reached by them should read as reached.
constexpr double c_msTolerance = 1e-6;

}  // namespace

void ZaltAtomExPlayer::SetSonvexControl(std::string_view name, float value)
{
    for (auto& [stored, storedValue] : m_sonvexes)
        if (stored == name)
        {
            storedValue = value;
            return;
        }
    m_sonvexes.emplace_back(std::string(name), value);
}

float ZaltAtomExPlayer::GetSonvexControl(std::string_view name) const
{
    for (const auto& [stored, value] : m_sonvexes)
        if (stored == name)
            return value;
    return 0;
}

void ZaltAtomExPlayer::SetSelectorLabel(std::string_view selector, std::string_view label)
{
    for (auto& [stored, storedLabel] : m_labels)
        if (stored == selector)
        {
            storedLabel = label;
            return;
        }
    m_labels.emplace_back(std::string(selector), std::string(label));
}

// The view points into the stored label, so it must not be held across a change of that label or
// ResetParameters.
std::string_view ZaltAtomExPlayer::GetSelectorLabel(std::string_view selector) const
{
    for (const auto& [stored, label] : m_labels)
        if (stored == selector)
            return label;
    return {};
}

void ZaltAtomExPlayer::ResetParameters()
{
    m_cuePriority = 0;
    m_voicePriority = 0;
    m_voiceControl = ZaltAtomVoiceControlMethod::kPreferLast;
    m_sonvexes.clear();
    m_labels.clear();
    m_firstBlock = 0;
    m_source3d = nullptr;
}

void ZaltAtomExPlayer::Update(const ZaltAtomExPlayback& /*playback*/) { ++m_updateCount; }

// A sum of 999.9999999 reads as 1000 instead of being floored to 999.
int64_t ZaltAtomExPlayer::time() const { return static_cast<int64_t>(std::floor(m_timeMs + c_msTolerance)); }

int32_t ZaltAtomExPlayer::currentBlockIndex() const
{
    bool running = m_status == Status::Prep || m_status == Status::Playing;
    return running && !m_blocks.empty() ? m_currentBlock : -1;
}

void ZaltAtomExPlayer::SetNextBlockIndex(int32_t index)
{
    // With three blocks, -1 to 2 are accepted and other values leave the earlier choice. Start
    // clears the choice, so it has to be made after starting.
    if (!m_blocks.empty() && index >= -1 && index < static_cast<int32_t>(m_blocks.size()))
        m_nextBlock = index;
}

uint32_t ZaltAtomExPlayer::Start(const ZaltAtomCueInfo* cue, int64_t startTime)
{
    // Raised even when the start fails, so handles to the previous playback go stale either way.
    ++m_playbackId;
    m_paused = false;
    m_timeMs = 0;
    m_blockMs = 0;
    m_nextBlock = -1;
    m_currentBlock = 0;
    m_blocks.clear();
    if (cue == nullptr)
    {
        m_status = Status::Error;
        return m_playbackId;
    }
    m_status = Status::Prep;
    m_length = cue->length;
    m_timeMs = static_cast<double>(startTime > 0 ? startTime : 0);
    // Copied, so playback does not depend on the cue record staying alive after the start.
    m_blocks.assign(cue->blockLengths.begin(), cue->blockLengths.end());
    // A first block outside this cue's range falls back to block 0, as set above.
    if (m_firstBlock >= 0 && m_firstBlock < static_cast<int32_t>(m_blocks.size()))
        m_currentBlock = m_firstBlock;
    return m_playbackId;
}

void ZaltAtomExPlayer::StopPlayback()
{
    // The playback id stays, so a handle is still current after a stop, though its current block
    // reads -1.
    m_status = Status::Stop;
    m_paused = false;
    m_timeMs = 0;
}

// Prep turns to Playing on the first step after the start, and that step's time already counts.
void ZaltAtomExPlayer::Advance(double milliseconds, bool loop)
{
    if (m_status == Status::Prep)
        m_status = Status::Playing;
    if (m_status != Status::Playing || m_paused)
        return;
    m_timeMs += milliseconds;
    if (!m_blocks.empty())
    {
        AdvanceBlocks(milliseconds, loop);
        return;
    }
    // A negative length never ends, so time just keeps growing.
    if (m_length < 0 || m_timeMs + c_msTolerance < static_cast<double>(m_length))
        return;
    // With a length of 1000, a time of 2500 wraps to 500. Adding the tolerance first lets
    // 999.9999999 wrap to about 0 rather than stay at the end; the result may fall just below 0,
    // which time() still reads as 0. A zero length ends even when looping, as fmod by zero gives
    // no number.
    if (loop && m_length > 0)
        m_timeMs = std::fmod(m_timeMs + c_msTolerance, static_cast<double>(m_length)) - c_msTolerance;
    else
    {
        m_timeMs = static_cast<double>(m_length);
        m_status = Status::PlayEnd;
    }
}

// At a block's end the set next block follows, or else the one after it; past the last block the cue
// ends, or with the loop flag starts over from the first.
void ZaltAtomExPlayer::AdvanceBlocks(double milliseconds, bool loop)
{
    m_blockMs += milliseconds;
    // One long step can pass several blocks: with blocks of 100, 50 and 200 and no next block set,
    // a step of 170 from the start leaves 70 after block 0, 20 after block 1, and stops 20 into
    // block 2.
    while (m_blockMs + c_msTolerance >= static_cast<double>(m_blocks[size_t(m_currentBlock)]))
    {
        m_blockMs -= static_cast<double>(m_blocks[size_t(m_currentBlock)]);
        int32_t next = m_nextBlock >= 0 ? m_nextBlock : m_currentBlock + 1;
        if (next >= static_cast<int32_t>(m_blocks.size()))
        {
            if (!loop)
            {
                m_status = Status::PlayEnd;
                return;
            }
            next = 0;
            // The cue's time restarts from the leftover: 310 spent in a last block of 300 gives
            // 10.
            m_timeMs = m_blockMs;
        }
        m_currentBlock = next;
    }
}

}  // namespace QuorvEngine
