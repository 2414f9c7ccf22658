#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One track of a light-show song: the spans, in seconds from the song's start, during which the
// track is lit, as start and duration pairs. Asked with a song time that only grows until the track
// is initialised again.
class LightTrack
{
public:
    // Computes the end of the last span and forgets the current pair; the lit value stays, so a
    // restarted song keeps it until the first span starts again.
    void Initialize();
    // Whether the track is lit at the song time.
    bool Update(float songTime);

    // Index of the start value of the current pair; -1 before the first span.
    int32_t m_currentIndex = -1;
    // 0 off, 1 on.
    float m_currentVal = 0.0f;
    std::vector<float> m_pulses;
    float m_endTime = 0.0f;

private:
    // Only whole pairs count: a lone start at the end has no span.
    size_t PairValues() const { return m_pulses.size() - m_pulses.size() % 2; }
};
