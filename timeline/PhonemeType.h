#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace EngineData {

// How a phoneme is voiced.
enum class PhonemeType : int32_t
{
    kSilence,
    kUnvoiced,
    kVoiced,
    kDipthong,
};
QUORV_DECLARE_TYPE(PhonemeType)

// What kind of speech sound a phoneme is.
enum class SpeechSoundType : int32_t
{
    kConsonant,
    kSpecialConsonant,
    kVowel,
};
QUORV_DECLARE_TYPE(SpeechSoundType)

}  // namespace EngineData
