/*
 * Samples three curves at one time and scales each result to build a vector; the generic Value
 * path goes through the typed one, so both give the same numbers.
 */
#include "timeline/Vector3Keys.h"

#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(Vector3Keys, "DataEditor.Keyframe.Vector3Keys", KeyedProperty)
{
    type.Field("x", &Vector3Keys::x);
    type.Field("y", &Vector3Keys::y);
    type.Field("z", &Vector3Keys::z);
}

QuorvEngine::Vector3 Vector3Keys::GetVector3Frame(float time, float scalar)
{
    // Every call overwrites m_ret, also one made through GetFrame. Curves reading 1, 2 and 3 with
    // a scalar of 2 give (2, 4, 6).
    m_ret = QuorvEngine::Vector3(EvaluateCurve(x.get(), time) * scalar, EvaluateCurve(y.get(), time) * scalar,
                                 EvaluateCurve(z.get(), time) * scalar);
    return m_ret;
}

QuorvEngine::Value Vector3Keys::GetFrame(float time, float scalar)
{
    return QuorvEngine::Value(GetVector3Frame(time, scalar));
}

std::unique_ptr<KeyedPropertyBuilder> Vector3Keys::CreateBuilder() const
{
    return std::make_unique<Vector3KeysBuilder>();
}

}  // namespace DataEditor::Keyframe
