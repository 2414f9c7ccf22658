#pragma once

#include <string>
#include <unordered_map>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

// One keyed parameter of a material. The values set on any controller are also recorded class-wide
// under the material's name, so every controller whose material bears that name can follow them.
class MaterialController : public QuorvEngine::Component
{
    QUORV_TYPE(MaterialController, QuorvEngine::Component)

public:
    float currentValue() const { return m_currentValue; }
    void SetCurrentValue(float value);
    QuorvEngine::Vector3 currentVector3Value() const { return m_currentVector3Value; }
    void SetCurrentVector3Value(QuorvEngine::Vector3 value);
    // Kept as four floats, each byte divided by 255.
    QuorvEngine::Color32 currentColorValue() const { return QuorvEngine::Color32(m_currentColorValue); }
    void SetCurrentColorValue(QuorvEngine::Color32 value);

    float m_currentValue = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Material> m_material;
    QuorvEngine::Vector3 m_currentVector3Value;
    QuorvEngine::Color m_currentColorValue;

    // By material name, for the whole run: entries outlive levels and are never cleared.
    static inline std::unordered_map<std::string, float> m_sharedFloatValues;
    static inline std::unordered_map<std::string, QuorvEngine::Vector3> m_sharedVector3Values;
    static inline std::unordered_map<std::string, QuorvEngine::Color> m_sharedColorValues;
};
