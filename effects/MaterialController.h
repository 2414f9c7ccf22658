#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Renderer.h"

// One keyed parameter of a material. The values set on any controller are also recorded class-wide
// under the material's name, so every controller whose material bears that name follows them, one
// frame later at most. The material is written only when the value changed.
class MaterialController : public QuorvEngine::Component
{
    QUORV_TYPE(MaterialController, QuorvEngine::Component)

public:
    enum class ArgumentType : int32_t
    {
        kFloat = 0,
        kVector3 = 1,
        kColor = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(ArgumentType)

    float currentValue() const { return m_currentValue; }
    void SetCurrentValue(float value);
    QuorvEngine::Vector3 currentVector3Value() const { return m_currentVector3Value; }
    void SetCurrentVector3Value(QuorvEngine::Vector3 value);
    // Kept as four floats, each byte divided by 255.
    QuorvEngine::Color32 currentColorValue() const { return QuorvEngine::Color32(m_currentColorValue); }
    void SetCurrentColorValue(QuorvEngine::Color32 value);

    // The shader property written.
    std::string m_valueName;
    bool m_useShareMaterial = false;
    ArgumentType m_argumentType = ArgumentType::kFloat;
    float m_currentValue = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Material> m_material;
    QuorvEngine::Vector3 m_currentVector3Value;
    QuorvEngine::Color m_currentColorValue;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_targetRenderer;
    float m_previousValue = -1.0f;
    QuorvEngine::Vector3 m_previousVector3Value{-1.0f, -1.0f, -1.0f};
    QuorvEngine::Color m_previousColorValue{1.0f, 0.0f, 0.0f, 1.0f};

    // By material name, for the whole run: entries outlive levels and are never cleared.
    static inline std::unordered_map<std::string, float> m_sharedFloatValues;
    static inline std::unordered_map<std::string, QuorvEngine::Vector3> m_sharedVector3Values;
    static inline std::unordered_map<std::string, QuorvEngine::Color> m_sharedColorValues;

protected:
    void Start() override;
    void Update() override;
};
