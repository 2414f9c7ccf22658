/*
 * Holds the data of a single phoneme and matches it against a sequence of codes.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "timeline/PhonemeType.h"

namespace EngineData {

// One phoneme: its codes, its SAMPA notation and the viseme that shows it.
class PhonemeInfo
{
public:
    PhonemeInfo() = default;
    // The vector and string are taken by value and moved, so a caller passing temporaries pays for
    // no copy.
    PhonemeInfo(PhonemeType type, SpeechSoundType speechSound, std::vector<int32_t> phonemes, std::string sample, int32_t viseme)
        : m_type(type), Phonemes(std::move(phonemes)), Sample(std::move(sample)), Viseme(viseme), m_speechSoundType(speechSound)
    {
    }

    // The same codes in the same order.
    bool IsMatch(std::span<const int32_t> phonemes) const
    {
        // The size test must come first: this form of std::equal reads as many codes from Phonemes
        // as the span holds, and a longer span would run past the end. Two empty sequences match.
        return phonemes.size() == Phonemes.size() && std::equal(phonemes.begin(), phonemes.end(), Phonemes.begin());
    }
    std::string GetDebugString() const { return "[" + Sample + "]"; }

    PhonemeType phonemeType() const { return m_type; }
    void SetPhonemeType(PhonemeType value) { m_type = value; }
    SpeechSoundType SpeechSound() const { return m_speechSoundType; }
    void SetSpeechSound(SpeechSoundType value) { m_speechSoundType = value; }

    // A default-built entry is a silent consonant with viseme 0 and matches only an empty
    // sequence.
    PhonemeType m_type = PhonemeType::kSilence;
    std::vector<int32_t> Phonemes;
    std::string Sample;
    int32_t Viseme = 0;
    SpeechSoundType m_speechSoundType = SpeechSoundType::kConsonant;
};

}  // namespace EngineData
