/*
 * Walks a track's start and duration pairs forward with the song time to tell whether it is lit.
 */
#include "effects/LightTrack.h"

void LightTrack::Initialize()
{
    const size_t values = PairValues();
    if (values >= 2)
        m_endTime = m_pulses[values - 2] + m_pulses[values - 1];
    m_currentIndex = -1;
}

bool LightTrack::Update(float songTime)
{
    const size_t values = PairValues();
    if (songTime >= m_endTime || values < 2)
        return false;
    if (m_currentIndex < 0)
    {
        if (songTime < m_pulses[0])
            return m_currentVal == 1.0f;
        m_currentIndex = 0;
    }
    // Several pairs may pass in one long frame. With (1, 2) and (5, 1), time 4 stays on the first
    // and is dark, while 5.5 moves to the second and is lit.
    while (static_cast<size_t>(m_currentIndex) + 2 < values && songTime > m_pulses[static_cast<size_t>(m_currentIndex) + 2])
        m_currentIndex += 2;
    const size_t at = static_cast<size_t>(m_currentIndex);
    m_currentVal = songTime <= m_pulses[at] + m_pulses[at + 1] ? 1.0f : 0.0f;
    return m_currentVal == 1.0f;
}
