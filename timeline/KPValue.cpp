/*
 * Carries one sampled value from a keyed property to its target object. The kind is found by
 * comparing the key type's TypeInfo address, and that picks both the field to read and the setter
 * to call. Set writes by the class and property ids held in the keyed property, SetExtraKeyable by
 * those of the keyable property value, and lists go by property name in both. GetValueType goes
 * the other way and hands a field back as a loose Value. The field of the kind in play must be
 * filled beforehand.
 */
#include "timeline/KPValue.h"

#include "foundation/data/EditableDataObject.h"
#include "foundation/data/KeyablePropertyValue.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "timeline/BoolKeys.h"
#include "timeline/Color32Keys.h"
#include "timeline/EulerQuatKeys.h"
#include "timeline/FloatKeys.h"
#include "timeline/IntKeys.h"
#include "timeline/KeyablePropertiesAttributeSetters.h"
#include "timeline/KeyedProperty.h"
#include "timeline/ListKeys.h"
#include "timeline/UintKeys.h"
#include "timeline/Vector3Keys.h"

#include "engine/reflect/TypeOps.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

namespace {

// A list goes by name through the target's keyed-value slots; only a data object has them.
void SetList(const KPValue& value, KeyedProperty& kp, QuorvEngine::Reflected& objectToAffect)
{
    // The cast gives null when the target is not an EditableDataObject, and the list is then
    // dropped without a message.
    auto* target = QuorvEngine::AsRegistered<EditableDataObject>(&objectToAffect);
    if (target == nullptr)
        return;
    // The floats are copied into a generic list, since the slots take a Value.
    const QuorvEngine::Value list(QuorvEngine::ValueList(value.m_listFloat.begin(), value.m_listFloat.end()));
    // With property info at hand the target gets it along with the name; otherwise the name alone
    // has to do.
    if (kp.m_propertyInfo != nullptr)
        target->SetSimpleAttributeKeyed(kp.m_propertyName, kp.m_propertyInfo, list);
    else
        target->SetAttributeKeyed(kp.m_propertyName, list);
}

}  // namespace

void KPValue::Set(KeyedProperty* kp, QuorvEngine::Reflected* objectToAffect) const
{
    using ProtoBufLike::PBLDeserializer;
    if (kp == nullptr || objectToAffect == nullptr)
        return;
    const QuorvEngine::TypeInfo* kind = kp->KeyType;
    // Lists are handled before the class id test because they go by name and need no resolved id.
    if (kind == &ListKeys::StaticType()) {
        SetList(*this, *kp, *objectToAffect);
        return;
    }
    // The first such write sets the flag and still goes on to the setter below; later ones for the
    // same keyed property return here.
    if (kp->m_classID == UINT32_MAX || kind == &UintKeys::StaticType()) {
        if (kp->m_deadWriteReported)
            return;
        kp->m_deadWriteReported = true;
    }
    const uint32_t classId = kp->m_classID;
    const int32_t propertyId = kp->m_propertyID;
    // These are exact address matches, so a type derived from one of the kinds would fall through
    // to the error.
    if (kind == &Vector3Keys::StaticType())
        PBLDeserializer::SetAttributeVector3(objectToAffect, classId, propertyId, m_vector);
    else if (kind == &FloatKeys::StaticType())
        PBLDeserializer::SetAttributeFloat(objectToAffect, classId, propertyId, m_float);
    else if (kind == &BoolKeys::StaticType())
        PBLDeserializer::SetAttributeBool(objectToAffect, classId, propertyId, m_bool);
    else if (kind == &EulerQuatKeys::StaticType())
        PBLDeserializer::SetAttributeQuaternion(objectToAffect, classId, propertyId, m_quat);
    else if (kind == &IntKeys::StaticType())
        PBLDeserializer::SetAttributeInt(objectToAffect, classId, propertyId, m_int);
    else if (kind == &UintKeys::StaticType())
        PBLDeserializer::SetAttributeUInt(objectToAffect, classId, propertyId, m_uint);
    else if (kind == &Color32Keys::StaticType())
        PBLDeserializer::SetAttributeColor32(objectToAffect, classId, propertyId, m_color);
    else
        CommonTools::Output::ErrorMsg("Attempting to set generated key: " + kp->m_propertyName);
}

void KPValue::SetExtraKeyable(KeyedProperty* kp, const KeyablePropertyValue* kpv, QuorvEngine::Reflected* objectToAffect) const
{
    using Setters = KeyablePropertiesAttributeSetters;
    if (kp == nullptr || kpv == nullptr || objectToAffect == nullptr)
        return;
    const QuorvEngine::TypeInfo* kind = kp->KeyType;
    // The ids come from kpv, while kp still gives the kind, the list property and the name in the
    // error.
    const uint32_t classId = kpv->m_classId;
    const uint32_t propertyId = kpv->m_propertyId;
    // An unsigned 4294967295 reaches the int setter as -1; the EulerQuatKeys kind has no branch
    // and ends in the error message.
    if (kind == &ListKeys::StaticType())
        SetList(*this, *kp, *objectToAffect);
    else if (kind == &Vector3Keys::StaticType())
        Setters::SetAttributeVector3(objectToAffect, classId, propertyId, m_vector);
    else if (kind == &FloatKeys::StaticType())
        Setters::SetAttributeFloat(objectToAffect, classId, propertyId, m_float);
    else if (kind == &BoolKeys::StaticType())
        Setters::SetAttributeBool(objectToAffect, classId, propertyId, m_bool);
    else if (kind == &IntKeys::StaticType())
        Setters::SetAttributeInt(objectToAffect, classId, propertyId, m_int);
    else if (kind == &UintKeys::StaticType())
        Setters::SetAttributeInt(objectToAffect, classId, propertyId, static_cast<int32_t>(m_uint));
    else if (kind == &Color32Keys::StaticType())
        Setters::SetAttributeColor32(objectToAffect, classId, propertyId, m_color);
    else
        CommonTools::Output::ErrorMsg("Attempting to set generated extra key: " + kp->m_propertyName);
}

const QuorvEngine::Value& KPValue::GetValueType(const QuorvEngine::TypeRef& type)
{
    using QuorvEngine::TypeCode;
    // Cleared first so that a type without a match returns an empty Value, not the previous call's
    // result.
    m_internalReturn = QuorvEngine::Value();
    // typeFn is called only for a class or record that has one; otherwise info stays null and the
    // type comparisons below fail, leaving the type code to decide.
    const bool typed = (type.code == TypeCode::kClass || type.code == TypeCode::kRecord) && type.typeFn != nullptr;
    const QuorvEngine::TypeInfo* info = typed ? &type.typeFn() : nullptr;
    const auto is = [info](const QuorvEngine::TypeInfo& wanted) { return info == &wanted; };
    if (is(ListKeys::StaticType()) ||
        (type.code == TypeCode::kList && type.element != nullptr && type.element->code == TypeCode::kFloat)) {
        QuorvEngine::ValueList list;
        list.reserve(m_listFloat.size());
        for (float element : m_listFloat)
            list.emplace_back(element);
        m_internalReturn = QuorvEngine::Value(std::move(list));
    } else if (is(Vector3Keys::StaticType()) || is(*QuorvEngine::TypeRefOf<QuorvEngine::Vector3>().type())) {
        m_internalReturn = m_vector;
    } else if (is(FloatKeys::StaticType()) || type.code == TypeCode::kFloat) {
        m_internalReturn = m_float;
    } else if (is(BoolKeys::StaticType()) || type.code == TypeCode::kBool) {
        m_internalReturn = m_bool;
    } else if (is(EulerQuatKeys::StaticType()) || is(*QuorvEngine::TypeRefOf<QuorvEngine::Quaternion>().type())) {
        m_internalReturn = m_quat;
    } else if (is(IntKeys::StaticType()) || type.code == TypeCode::kInt32) {
        m_internalReturn = m_int;
    } else if (is(UintKeys::StaticType()) || type.code == TypeCode::kUInt32) {
        m_internalReturn = m_uint;
    } else if (is(Color32Keys::StaticType()) || is(*QuorvEngine::TypeRefOf<QuorvEngine::Color32>().type())) {
        m_internalReturn = m_color;
    } else {
        CommonTools::Output::ErrorMsg("KPValue.GetValueType: Cannot find generic type of pased in type");
    }
    // The reference points at a member, so the next call on this holder overwrites it.
    return m_internalReturn;
}

}  // namespace DataEditor::Keyframe
