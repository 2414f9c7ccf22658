#pragma once

#include "timeline/KeyedProperty.h"

#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace DataEditor::Keyframe {

// Folds the values of several events keying one property at the same moment into one. One builder per
// key kind serves every keyed property of that kind, so a fold runs from Init to GetValue unbroken.
class KeyedPropertyBuilder
{
public:
    virtual ~KeyedPropertyBuilder() = default;
    virtual void Init(const KeyedProperty::KPValue& value) = 0;
    virtual void Add(const KeyedProperty::KPValue& value) = 0;
    virtual void GetValue(KeyedProperty::KPValue& value) = 0;
    virtual bool IsValidBuilder() const { return true; }
};

// Lists are not folded: only the first event's value counts.
class NullKeysBuilder : public KeyedPropertyBuilder
{
public:
    void Init(const KeyedProperty::KPValue&) override {}
    void Add(const KeyedProperty::KPValue&) override {}
    void GetValue(KeyedProperty::KPValue&) override {}
    bool IsValidBuilder() const override { return false; }
};

// Sums the field of the kind; unsigned sums wrap.
template <class T, T KeyedProperty::KPValue::*Field>
class SumKeysBuilder : public KeyedPropertyBuilder
{
public:
    void Init(const KeyedProperty::KPValue& value) override { m_value = value.*Field; }
    void Add(const KeyedProperty::KPValue& value) override { m_value = m_value + value.*Field; }
    void GetValue(KeyedProperty::KPValue& value) override { value.*Field = m_value; }
    T m_value{};
};

using FloatKeysBuilder = SumKeysBuilder<float, &KeyedProperty::KPValue::m_float>;
using UintKeysBuilder = SumKeysBuilder<uint32_t, &KeyedProperty::KPValue::m_uint>;
// Component-wise, from (0, 0, 0).
using Vector3KeysBuilder = SumKeysBuilder<QuorvEngine::Vector3, &KeyedProperty::KPValue::m_vector>;

// Signed sums wrap on overflow too.
class IntKeysBuilder : public KeyedPropertyBuilder
{
public:
    void Init(const KeyedProperty::KPValue& value) override { m_value = value.m_int; }
    void Add(const KeyedProperty::KPValue& value) override
    {
        m_value = static_cast<int32_t>(static_cast<uint32_t>(m_value) + static_cast<uint32_t>(value.m_int));
    }
    void GetValue(KeyedProperty::KPValue& value) override { value.m_int = m_value; }
    int32_t m_value = 0;
};

// Rotations compose: the running value on the left.
class EulerQuatKeysBuilder : public KeyedPropertyBuilder
{
public:
    void Init(const KeyedProperty::KPValue& value) override { m_value = value.m_quat; }
    void Add(const KeyedProperty::KPValue& value) override { m_value = m_value * value.m_quat; }
    void GetValue(KeyedProperty::KPValue& value) override { value.m_quat = m_value; }
    QuorvEngine::Quaternion m_value = QuorvEngine::Quaternion::identity;
};

// Each channel sums modulo 256 (200 + 100 gives 44), without saturating.
class Color32KeysBuilder : public KeyedPropertyBuilder
{
public:
    void Init(const KeyedProperty::KPValue& value) override { m_value = value.m_color; }
    void Add(const KeyedProperty::KPValue& value) override;
    void GetValue(KeyedProperty::KPValue& value) override { value.m_color = m_value; }
    QuorvEngine::Color32 m_value;
};

// A majority vote; a tie gives true.
class BoolKeysBuilder : public KeyedPropertyBuilder
{
public:
    void Init(const KeyedProperty::KPValue& value) override;
    void Add(const KeyedProperty::KPValue& value) override;
    void GetValue(KeyedProperty::KPValue& value) override { value.m_bool = m_value; }
    bool m_value = false;
    int32_t m_numTrue = 0;
    int32_t m_numFalse = 0;
};

}  // namespace DataEditor::Keyframe
