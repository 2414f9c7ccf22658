#pragma once

#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace QuorvEngine {
class Reflected;
}

// Keyed values written into the scene-effect components that scene objects expose as extra keyable
// properties. The class and property ids are the string tags of the component's class name and of the
// property name, so a write is two integer switches and one class test. An unknown class or property
// logs "Unknown Class or Property"; a target that is not of the class (or none) writes nothing.
class KeyablePropertiesAttributeSetters
{
public:
    KeyablePropertiesAttributeSetters() = default;

    static void SetAttributeFloat(QuorvEngine::Reflected* target, uint32_t classId, uint32_t propertyId, float value);
    // No component takes a 2-vector or a 4-vector: these always log.
    static void SetAttributeVector2(QuorvEngine::Reflected* target, uint32_t classId, uint32_t propertyId,
                                    QuorvEngine::Vector2 value);
    static void SetAttributeVector3(QuorvEngine::Reflected* target, uint32_t classId, uint32_t propertyId,
                                    QuorvEngine::Vector3 value);
    static void SetAttributeVector4(QuorvEngine::Reflected* target, uint32_t classId, uint32_t propertyId,
                                    QuorvEngine::Vector4 value);
    static void SetAttributeColor32(QuorvEngine::Reflected* target, uint32_t classId, uint32_t propertyId,
                                    QuorvEngine::Color32 value);
    static void SetAttributeInt(QuorvEngine::Reflected* target, uint32_t classId, uint32_t propertyId, int32_t value);
    static void SetAttributeBool(QuorvEngine::Reflected* target, uint32_t classId, uint32_t propertyId, bool value);
};
