#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace EngineData {

// Phoneme names of the lip-sync annotations to the 22 visemes and back. Names are case-sensitive.
class AnnoPhonemeToVisemeIndexConverter
{
public:
    // Builds the table once; later calls do nothing.
    static void Initialize();
    // False, with error set to the reason, for a name the table does not hold.
    static bool GetMSVisemeIndexFromPhoneme(std::string_view phoneme, int32_t& index, std::string& error);
    // The names mapping to the index, in table order, joined by ", "; false, with error set, for an
    // index no name maps to.
    static bool GetAnnoPhonemeFromMSVisemeIndex(int32_t index, std::string& phonemes, std::string& error);

    // In insertion order; filled by Initialize.
    static inline std::vector<std::pair<std::string, int32_t>> s_phonemeToVisemeMap;
};

}  // namespace EngineData
