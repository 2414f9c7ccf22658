#pragma once

#include "foundation/data/EditableDataObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Value.h"
#include "timeline/KPValue.h"

namespace QuorvEngine {
class MemberInfo;
struct TypeInfo;
struct TypeRef;
}  // namespace QuorvEngine

namespace DataEditor {
class AnimCurveData;
class TimelineDurationEvent;
}

namespace DataEditor::Keyframe {

class KeyedPropertyBuilder;

// An authored animation of one property over the span of a duration event. The property's name is
// resolved once, at load, to the class and property ids of the global schema, so a frame writes its
// value through an integer switch; values travel in a reusable KPValue, and a builder per key kind
// folds several simultaneous values into one.
class KeyedProperty : public EditableDataObject
{
    QUORV_TYPE(KeyedProperty, EditableDataObject)

public:
    using KPValue = Keyframe::KPValue;

    KeyedProperty();
    ~KeyedProperty() override;

    // The name of the animated property on the target.
    const std::string& property() const { return m_propertyName; }
    void SetProperty(std::string name);
    // The duration event whose span this key animates; a reference.
    TimelineDurationEvent* ownerEvent() const { return m_ownerEvent; }
    void SetOwnerEvent(TimelineDurationEvent* event);
    const QuorvEngine::MemberInfo* cachedPropertyInfo() const { return m_propertyInfo; }
    uint32_t GenClassID() const { return m_classID; }
    int32_t GenPropertyID() const { return m_propertyID; }

    // The frame value of the kind, boxed; time is measured from the owner event's start and scalar
    // multiplies the curve values.
    virtual QuorvEngine::Value GetFrame(float time, float scalar) = 0;
    // The frame value without boxing, for the kind that provides it. The others log and answer the
    // boxed value read as the asked type, or that type's default.
    virtual float GetFloatFrame(float time, float scalar);
    virtual const std::vector<float>& GetFloatListFrame(float time, float scalar);
    virtual QuorvEngine::Vector3 GetVector3Frame(float time, float scalar);
    virtual bool GetBoolFrame(float time, float scalar);
    virtual QuorvEngine::Quaternion GetQuatFrame(float time, float scalar);
    virtual int32_t GetIntFrame(float time, float scalar);
    virtual uint32_t GetUIntFrame(float time, float scalar);
    virtual QuorvEngine::Color32 GetColor32Frame(float time, float scalar);
    virtual std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const = 0;
    virtual bool ImplementsFloatFrame() const { return false; }
    virtual bool ImplementsFloatListFrame() const { return false; }
    virtual bool ImplementsVector3Frame() const { return false; }
    virtual bool ImplementsBoolFrame() const { return false; }
    virtual bool ImplementsQuatFrame() const { return false; }
    virtual bool ImplementsIntFrame() const { return false; }
    virtual bool ImplementsUIntFrame() const { return false; }
    virtual bool ImplementsColor32Frame() const { return false; }
    virtual void UpdateTime(float /*sceneTime*/) {}

    void PostLoad(SceneObject* parentSceneNode) override;
    void PostLoadLate() override;
    void PostCreate() override;
    void Unload() override;

    // Fills the class and property ids from the global schema, for the class that declares the
    // property (from typeToKey up through its bases). Ids stay as they were when the class is not in
    // the schema; the property id alone stays when the class lacks it.
    void SetupClassAndProperty(const QuorvEngine::TypeInfo* typeToKey);
    // The full name of the first class from type up through its bases that itself declares a public
    // instance property of exactly this name; empty when none does.
    static std::string GetActualClassWithProperty(const QuorvEngine::TypeInfo* type, const std::string& propertyName);

    // The builder shared by every keyed property of that kind; null before one of them registered it.
    static KeyedPropertyBuilder* GetBuilder(const QuorvEngine::TypeInfo* kind);

    // Element index for an indexed target.
    int32_t m_propIndex = -1;
    std::string m_propertyName;
    // The target property found by name (see the two setters), or null.
    const QuorvEngine::MemberInfo* m_propertyInfo = nullptr;
    // Ids of the declaring class and of the property in it; all bits set and -1 until resolved.
    uint32_t m_classID = UINT32_MAX;
    int32_t m_propertyID = -1;
    // The keyed property's own concrete class (its key kind).
    const QuorvEngine::TypeInfo* KeyType = nullptr;
    TimelineDurationEvent* m_ownerEvent = nullptr;
    // Set once the keyed property has reported that its writes reach nothing.
    bool m_deadWriteReported = false;
    // A value the authoring tool set by hand; while present, the getters answer it instead of the curve.
    std::optional<QuorvEngine::Value> m_tempOverrideValue;

    static std::map<const QuorvEngine::TypeInfo*, std::unique_ptr<KeyedPropertyBuilder>> s_builders;

    // A curve's value at the time; a missing curve evaluates as 0.
    static float EvaluateCurve(AnimCurveData* curve, float time);
    // Truncated toward zero; a NaN gives 0 and values beyond the 64-bit range stop at its ends, so
    // no conversion is undefined.
    static int64_t Truncate(float value);

protected:
    // Registers this kind's builder on first sight of the kind.
    void RegisterBuilder();
    // Takes the owner event's project and resolves the ids against the class it keys.
    void ResolveAgainstOwner();
};

}  // namespace DataEditor::Keyframe
