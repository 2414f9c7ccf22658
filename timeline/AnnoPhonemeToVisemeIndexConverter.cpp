/*
 * Translates between phoneme names and viseme indices by scanning one shared table, which either
 * lookup fills on first use. Several names can share an index, so a name gives one index but an
 * index can give several names.
 */
#include "timeline/AnnoPhonemeToVisemeIndexConverter.h"

#include <fmt/format.h>

namespace EngineData {

void AnnoPhonemeToVisemeIndexConverter::Initialize()
{
    if (!s_phonemeToVisemeMap.empty())
        return;
    s_phonemeToVisemeMap = {
        {"x", 0},   {"AA", 2},  {"AH", 1},  {"h", 12},  {"AO", 3},  {"AW", 9},  {"OW", 8},  {"OY", 10},
        {"UH", 4},  {"UW", 7},  {"EH", 4},  {"AE", 1},  {"IH", 6},  {"AY", 11}, {"EY", 4},  {"y", 6},
        {"IY", 6},  {"r", 13},  {"ER", 5},  {"w", 7},   {"l", 14},  {"n", 19},  {"NG", 20}, {"DH", 17},
        {"d", 19},  {"g", 20},  {"t", 19},  {"k", 20},  {"z", 15},  {"TH", 17}, {"s", 15},  {"m", 21},
        {"b", 21},  {"p", 21},  {"f", 18},  {"v", 18},  {"CH", 16}, {"j", 16},  {"SH", 16}, {"ZH", 16},
    };
}

// Leaves index untouched when the name is not found.
bool AnnoPhonemeToVisemeIndexConverter::GetMSVisemeIndexFromPhoneme(std::string_view phoneme, int32_t& index, std::string& error)
{
    Initialize();
    for (const auto& [name, viseme] : s_phonemeToVisemeMap)
        if (name == phoneme)
        {
            index = viseme;
            return true;
        }
    error = "couldn't find the indicated phoneme in the conversion table: " + std::string(phoneme);
    return false;
}

bool AnnoPhonemeToVisemeIndexConverter::GetAnnoPhonemeFromMSVisemeIndex(int32_t index, std::string& phonemes, std::string& error)
{
    Initialize();
    std::string joined;
    // Collects every match, not just the first: index 4 gives "UH, EH, EY".
    for (const auto& [name, viseme] : s_phonemeToVisemeMap)
        if (viseme == index)
            joined += (joined.empty() ? "" : ", ") + name;
    // Table names are not empty, so an empty result can only mean that nothing matched; phonemes
    // is then left as it was.
    if (joined.empty())
    {
        error = fmt::format("couldn't find the indicated viseme index in the conversion table: {}", index);
        return false;
    }
    phonemes = std::move(joined);
    return true;
}

}  // namespace EngineData
