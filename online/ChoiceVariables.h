#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The story variables that record a notable choice, per episode and kind, each with the texts of its
// options (option i is taken when the variable's value is i, 0 counts as the first). Built once when
// the analytics start; they decide what the choice recorder keeps, what the choice upload sends and
// which choices a restart drops. Episode 4's tables are never built and select nothing.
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

    static void Init();
    // The current episode's tables: episodes 1 and 2 their own, every other number (episode 4 and no
    // episode included) episode 3's.
    static const Table& GetCurrentMajorChoicesDict();
    static const Table& GetCurrentMinorChoicesDict();
    static int32_t CurrentEpisodeNumber();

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
