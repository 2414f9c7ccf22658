/*
 * Implements the folds for colours, summed per channel, and for booleans, decided by counting
 * votes.
 */
#include "timeline/KeyedPropertyBuilder.h"

namespace DataEditor::Keyframe {

namespace {

uint8_t WrappingSum(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>((a + b) & 0xFF);
}

}  // namespace

void Color32KeysBuilder::Add(const KeyedProperty::KPValue& value)
{
    m_value.r = WrappingSum(m_value.r, value.m_color.r);
    m_value.g = WrappingSum(m_value.g, value.m_color.g);
    m_value.b = WrappingSum(m_value.b, value.m_color.b);
    m_value.a = WrappingSum(m_value.a, value.m_color.a);
}

void BoolKeysBuilder::Init(const KeyedProperty::KPValue& value)
{
    m_value = value.m_bool;
    // Both counts are set afresh, since the shared builder still holds the votes of the previous
    // fold.
    m_numTrue = value.m_bool ? 1 : 0;
    m_numFalse = value.m_bool ? 0 : 1;
}

void BoolKeysBuilder::Add(const KeyedProperty::KPValue& value)
{
    if (value.m_bool)
        ++m_numTrue;
    else
        ++m_numFalse;
    // Votes true, false, false count 1 against 2 and give false.
    m_value = m_numTrue >= m_numFalse;
}

}  // namespace DataEditor::Keyframe
