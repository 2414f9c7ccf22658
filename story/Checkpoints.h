#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace PlotloomData {

// The fixed, ordered checkpoint identifiers of each episode. An identifier's boundary number, which
// places a checkpoint within its episode for analytics, is its position in its episode's list.
class Checkpoints
{
public:
    // The position, from 1, of the identifier (exact text) in the current episode's list; 2 for
    // every identifier that is not listed there, or outside episodes 1 to 4.
    static int32_t GetCheckpointNumber(std::string_view identifier);

    // The first two entries of episodes 1 to 3 are taken by no checkpoint.
    static const std::array<std::string_view, 28> m_e1Indentifiers;
    static const std::array<std::string_view, 27> m_e2Indentifiers;
    static const std::array<std::string_view, 31> m_e3Indentifiers;
    static const std::array<std::string_view, 12> m_e4Indentifiers;
};

}  // namespace PlotloomData
