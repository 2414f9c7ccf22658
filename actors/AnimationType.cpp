/*
 * Registers the AnimationType values with the type registry under their own enumerator names.
 */
#include "actors/AnimationType.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(AnimationType, "PlotloomData.AnimationType")
{
    using E = AnimationType;
    type.Add("kBody", E::kBody).Add("kEmotion", E::kEmotion).Add("kSpeech", E::kSpeech);
}

}  // namespace PlotloomData
