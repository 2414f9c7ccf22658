/*
 * Registers the enumerator names of both phoneme enums for reflection; the lists are written by
 * hand, so an enumerator added to the header also needs a line here.
 */
#include "timeline/PhonemeType.h"

#include "engine/reflect/TypeRegistry.h"

namespace EngineData {

QUORV_REGISTER_ENUM(PhonemeType, "EngineData.PhonemeType")
{
    type.Add("kSilence", PhonemeType::kSilence)
        .Add("kUnvoiced", PhonemeType::kUnvoiced)
        .Add("kVoiced", PhonemeType::kVoiced)
        .Add("kDipthong", PhonemeType::kDipthong);
}

QUORV_REGISTER_ENUM(SpeechSoundType, "EngineData.SpeechSoundType")
{
    type.Add("kConsonant", SpeechSoundType::kConsonant)
        .Add("kSpecialConsonant", SpeechSoundType::kSpecialConsonant)
        .Add("kVowel", SpeechSoundType::kVowel);
}

}  // namespace EngineData
