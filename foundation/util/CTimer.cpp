/*
 * Holds the two timer operations that carry elapsed time on instead of zeroing it.
 */
#include "foundation/util/CTimer.h"

#include <cmath>

void CTimer::Restart(float minRemainingTime)
{
    m_running = true;
    if (TimeRemaining() < minRemainingTime) {
        // With 10 set, 9 elapsed and a minimum of 3, elapsed drops to 7.
        m_timeElapsed = m_time - minRemainingTime;
    }
}

void CTimer::Lap()
{
    if (m_running && m_timeElapsed >= m_time) {
        // Whole missed intervals are dropped too: 5 elapsed of 2 leaves 1.
        m_timeElapsed = std::fmod(m_timeElapsed, m_time);
    }
}
