#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {
class Reflected;
struct TypeRef;
}  // namespace QuorvEngine

namespace DataEditor {
class KeyablePropertyValue;
}

namespace DataEditor::Keyframe {

class KeyedProperty;

// A reusable holder of one keyed value, one field per kind; only the field of the kind in play is
// meaningful. Filling it allocates nothing, except the list of a list kind. Code names it
// KeyedProperty::KPValue; it is declared on its own so that the data-object core can take one in its
// keyed-value slot without knowing keyed properties.
struct KPValue
{
    std::vector<float> m_listFloat;
    QuorvEngine::Vector3 m_vector;
    float m_float = 0.0f;
    bool m_bool = false;
    bool m_prevBool = false;
    QuorvEngine::Quaternion m_quat{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t m_int = 0;
    uint32_t m_uint = 0;
    QuorvEngine::Color32 m_color;
    // The result of the last GetValueType.
    QuorvEngine::Value m_internalReturn;

    // Writes the field of kp's kind into the target as property kp, through the id setters (a list
    // through the target's keyed-value slots). A write known to reach nothing (an unresolved class, or
    // an unsigned kind, which no class takes) is reported once per keyed property and skipped after that.
    void Set(KeyedProperty* kp, QuorvEngine::Reflected* objectToAffect) const;
    // Writes the field of kp's kind into a scene component that a scene object exposes through the
    // extra keyable property kpv, by the hashes of its class and property names. Rotations reach no
    // component; an unsigned value goes as the bits of a signed one.
    void SetExtraKeyable(KeyedProperty* kp, const KeyablePropertyValue* kpv, QuorvEngine::Reflected* objectToAffect) const;
    // The field that matches the type (a key kind or a value type) as a loose value; none (logged)
    // when nothing matches.
    const QuorvEngine::Value& GetValueType(const QuorvEngine::TypeRef& type);
};

}  // namespace DataEditor::Keyframe
