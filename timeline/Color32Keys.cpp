/*
 * Turns four curves into one 8-bit-per-channel colour at a given time. The typed getter evaluates
 * and stores the colour, the generic getter only wraps that result in a Value, and the
 * registration exposes the curves by name.
 */
#include "timeline/Color32Keys.h"

#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(Color32Keys, "DataEditor.Keyframe.Color32Keys", KeyedProperty)
{
    type.Field("r", &Color32Keys::r);
    type.Field("g", &Color32Keys::g);
    type.Field("b", &Color32Keys::b);
    type.Field("a", &Color32Keys::a);
}

namespace {

// Truncated toward zero and cut to its low 8 bits, unclamped: 256 gives 0 and -1 gives 255.
uint8_t Channel(AnimCurveData* curve, float time, float scalar)
{
    // A curve value of 0.5 with scalar 255 gives 127.5, which is stored as 127.
    return static_cast<uint8_t>(KeyedProperty::Truncate(KeyedProperty::EvaluateCurve(curve, time) * scalar) & 0xFF);
}

}  // namespace

QuorvEngine::Color32 Color32Keys::GetColor32Frame(float time, float scalar)
{
    // The same scalar applies to alpha as to the colour channels.
    m_color = QuorvEngine::Color32(Channel(r.get(), time, scalar), Channel(g.get(), time, scalar),
                                   Channel(b.get(), time, scalar), Channel(a.get(), time, scalar));
    return m_color;
}

QuorvEngine::Value Color32Keys::GetFrame(float time, float scalar)
{
    return QuorvEngine::Value(GetColor32Frame(time, scalar));
}

std::unique_ptr<KeyedPropertyBuilder> Color32Keys::CreateBuilder() const
{
    return std::make_unique<Color32KeysBuilder>();
}

}  // namespace DataEditor::Keyframe
