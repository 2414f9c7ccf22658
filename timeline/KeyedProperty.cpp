/*
 * Resolves a keyed property's name in two ways and supplies the fallbacks of its typed frame
 * reads. The setters look up m_propertyInfo by name, while PostLoadLate or PostCreate turns the
 * name into schema ids through ResolveAgainstOwner. Both need the owner event to be set
 * beforehand. Loading splits the work that creation does in one step: PostLoad registers the
 * kind's builder, PostLoadLate resolves the ids. Apart from the list getter, the typed getters go
 * through the kind's GetFrame and unbox its result. Builders live in one static map shared by all
 * instances and keyed by concrete type.
 */
#include "timeline/KeyedProperty.h"

#include "foundation/output/Output.h"
#include "foundation/pbl/PBLClassDesc.h"
#include "foundation/pbl/PBLPropertyDesc.h"
#include "foundation/pbl/PBLSchema.h"
#include "storydata/TimelineDurationEvent.h"
#include "timeline/AnimCurveData.h"
#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(KeyedProperty, "DataEditor.Keyframe.KeyedProperty", EditableDataObject)
{
    type.Abstract();
    type.Property("property", &KeyedProperty::property, &KeyedProperty::SetProperty);
    type.Field("m_propIndex", &KeyedProperty::m_propIndex);
    type.Property("ownerEvent", &KeyedProperty::ownerEvent, &KeyedProperty::SetOwnerEvent);
}

// The full builder type must be visible here, since destroying the map deletes the builders it
// owns.
std::map<const QuorvEngine::TypeInfo*, std::unique_ptr<KeyedPropertyBuilder>> KeyedProperty::s_builders;

KeyedProperty::KeyedProperty() = default;
KeyedProperty::~KeyedProperty() = default;

// The handle of the list route: the setter that runs last decides. The name goes through the owner
// event's keyable lookup (a keyframe event answers its scene object's property); the owner event
// alone looks the name up on its own class.
void KeyedProperty::SetProperty(std::string name)
{
    m_propertyName = std::move(name);
    m_propertyInfo = nullptr;
    // Name and owner can arrive in either order: the first setter leaves the info null because the
    // other half is missing, and the second does the lookup.
    if (m_ownerEvent != nullptr && !m_propertyName.empty())
        m_propertyInfo = m_ownerEvent->GetKeyablePropertyInfo(m_propertyName);
}

void KeyedProperty::SetOwnerEvent(TimelineDurationEvent* event)
{
    m_ownerEvent = event;
    m_propertyInfo = nullptr;
    if (m_ownerEvent != nullptr && !m_propertyName.empty())
        m_propertyInfo = GetPropertyInfo(m_ownerEvent->GetType(), m_propertyName);
}

std::string KeyedProperty::GetActualClassWithProperty(const QuorvEngine::TypeInfo* type, const std::string& propertyName)
{
    for (const QuorvEngine::TypeInfo* t = type; t != nullptr; t = t->base) {
        const QuorvEngine::MemberInfo* member = t->FindOwnMember(propertyName);
        // A static member of that name does not end the search; the walk goes on to the base,
        // which may declare an instance one.
        if (member != nullptr && !member->isStatic())
            return t->fullName;
    }
    return {};
}

void KeyedProperty::SetupClassAndProperty(const QuorvEngine::TypeInfo* typeToKey)
{
    const std::string className = GetActualClassWithProperty(typeToKey, m_propertyName);
    const ProtoBufLike::PBLSchema* schema = ProtoBufLike::PBLSchema::s_globalSchema.get();
    if (className.empty() || schema == nullptr)
        return;
    const ProtoBufLike::PBLClassDesc* desc = schema->GetClassDesc(std::string_view(className));
    if (desc == nullptr)
        return;
    m_classID = desc->classId;
    const auto found = desc->m_propertyNameDictionary.find(m_propertyName);
    if (found != desc->m_propertyNameDictionary.end())
        m_propertyID = found->second->protoId;
}

void KeyedProperty::ResolveAgainstOwner()
{
    // Dereferences the owner without a test, so callers check it first.
    m_owningProject = m_ownerEvent->m_owningProject;
    SetupClassAndProperty(m_ownerEvent->GetTypeToKey(m_propertyName));
}

void KeyedProperty::PostLoad(SceneObject* parentSceneNode)
{
    EditableDataObject::PostLoad(parentSceneNode);
    // Without an owner KeyType stays null and no builder is registered, so GetBuilder can answer
    // null for this kind.
    if (m_ownerEvent == nullptr)
        return;
    m_owningProject = m_ownerEvent->m_owningProject;
    KeyType = &GetType();
    RegisterBuilder();
}

void KeyedProperty::PostLoadLate()
{
    EditableDataObject::PostLoadLate();
    if (m_ownerEvent != nullptr)
        ResolveAgainstOwner();
}

void KeyedProperty::PostCreate()
{
    EditableDataObject::PostCreate();
    KeyType = &GetType();
    if (m_ownerEvent == nullptr) {
        CommonTools::Output::ErrorMsg("ownerEvent is null");
        return;
    }
    ResolveAgainstOwner();
    RegisterBuilder();
}

void KeyedProperty::Unload()
{
    EditableDataObject::Unload();
    // The name and ids survive, but with the owner gone a later PostLoadLate resolves nothing
    // until an owner is set again.
    m_propertyInfo = nullptr;
    KeyType = nullptr;
    m_ownerEvent = nullptr;
}

float KeyedProperty::EvaluateCurve(AnimCurveData* curve, float time)
{
    return curve != nullptr ? curve->EvaluateCurve(time) : 0.0f;
}

int64_t KeyedProperty::Truncate(float value)
{
    // NaN must be caught first: clamp's comparisons are all false for it, so it would reach the
    // cast unchanged.
    if (std::isnan(value))
        return 0;
    // Just inside 2^63 (about 9.223e18), so the clamped float always fits: 1e20 becomes about
    // 9.2e18, and -2.7 becomes -2.
    constexpr float limit = 9.2e18f;
    return static_cast<int64_t>(std::clamp(value, -limit, limit));
}

KeyedPropertyBuilder* KeyedProperty::GetBuilder(const QuorvEngine::TypeInfo* kind)
{
    const auto found = s_builders.find(kind);
    return found != s_builders.end() ? found->second.get() : nullptr;
}

void KeyedProperty::RegisterBuilder()
{
    // The lookup comes first because emplace's argument would otherwise create a builder even for
    // a kind already present. Map nodes do not move, so pointers from GetBuilder outlast later
    // registrations.
    if (KeyType != nullptr && s_builders.find(KeyType) == s_builders.end())
        s_builders.emplace(KeyType, CreateBuilder());
}

namespace {

// The boxed frame read as T, or T's default when the kind's value is of another type.
template <class T>
T FrameAs(KeyedProperty& kp, float time, float scalar, const char* message, T fallback)
{
    // Logged on each call, even when the unboxing below succeeds. A kind whose GetFrame calls one
    // of these typed getters must override that getter, or the two would call each other without
    // end.
    CommonTools::Output::ErrorMsg(message);
    const QuorvEngine::Value value = kp.GetFrame(time, scalar);
    const T* held = value.TryGet<T>();
    // Copied out while the local box is still alive.
    return held != nullptr ? *held : fallback;
}

}  // namespace

float KeyedProperty::GetFloatFrame(float time, float scalar)
{
    return FrameAs<float>(*this, time, scalar, "GetFloatFrame:Implement this for your type", 0.0f);
}

const std::vector<float>& KeyedProperty::GetFloatListFrame(float time, float scalar)
{
    // Only a list kind holds a float list, so any other kind answers the empty list.
    static const std::vector<float> empty;
    (void)time;
    (void)scalar;
    CommonTools::Output::ErrorMsg("GetFloatListFrame:Implement this for your type");
    return empty;
}

QuorvEngine::Vector3 KeyedProperty::GetVector3Frame(float time, float scalar)
{
    return FrameAs<QuorvEngine::Vector3>(*this, time, scalar, "GetVector3Frame:Implement this for your type", {});
}

bool KeyedProperty::GetBoolFrame(float time, float scalar)
{
    return FrameAs<bool>(*this, time, scalar, "GetBoolFrame:Implement this for your type", false);
}

QuorvEngine::Quaternion KeyedProperty::GetQuatFrame(float time, float scalar)
{
    return FrameAs<QuorvEngine::Quaternion>(*this, time, scalar, "GetQuatFrame:Implement this for your type",
                                            QuorvEngine::Quaternion::identity);
}

int32_t KeyedProperty::GetIntFrame(float time, float scalar)
{
    return FrameAs<int32_t>(*this, time, scalar, "GetIntFrame:Implement this for your type", 0);
}

uint32_t KeyedProperty::GetUIntFrame(float time, float scalar)
{
    return FrameAs<uint32_t>(*this, time, scalar, "GetUIntFrame:Implement this for your type", 0u);
}

QuorvEngine::Color32 KeyedProperty::GetColor32Frame(float time, float scalar)
{
    return FrameAs<QuorvEngine::Color32>(*this, time, scalar, "GetColor32Frame:Implement this for your type",
                                         QuorvEngine::Color32(0, 0, 0, 255));
}

}  // namespace DataEditor::Keyframe
