#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The story choices the analytics name, by choice id. The per-episode tables decide which choices
// belong to an episode's part of the save record (a restart drops them); they are filled with the
// analytics tables, so far they are empty and select nothing.
class ChoiceVariables
{
public:
    using Table = std::unordered_map<std::string, std::vector<std::string>>;

    static inline Table m_e1MajorChoices;
    static inline Table m_e1MinorChoices;
    static inline Table m_e2MajorChoices;
    static inline Table m_e2MinorChoices;
    static inline Table m_e3MajorChoices;
    static inline Table m_e3MinorChoices;
    static inline Table m_e4MajorChoices;
    static inline Table m_e4MinorChoices;

    // The tables of episodes 1 to 4; none for any other number.
    static const Table* MajorChoices(int32_t episode)
    {
        switch (episode)
        {
            case 1: return &m_e1MajorChoices;
            case 2: return &m_e2MajorChoices;
            case 3: return &m_e3MajorChoices;
            case 4: return &m_e4MajorChoices;
            default: return nullptr;
        }
    }
    static const Table* MinorChoices(int32_t episode)
    {
        switch (episode)
        {
            case 1: return &m_e1MinorChoices;
            case 2: return &m_e2MinorChoices;
            case 3: return &m_e3MinorChoices;
            case 4: return &m_e4MinorChoices;
            default: return nullptr;
        }
    }
};
