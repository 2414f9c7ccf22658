#include "effects/MaterialController.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(MaterialController, "MaterialController", QuorvEngine::Component)
{
    type.Property("currentValue", &MaterialController::currentValue, &MaterialController::SetCurrentValue);
    type.Field("m_material", &MaterialController::m_material);
    type.Property("currentVector3Value", &MaterialController::currentVector3Value,
                  &MaterialController::SetCurrentVector3Value);
    type.Property("currentColorValue", &MaterialController::currentColorValue,
                  &MaterialController::SetCurrentColorValue);
}

namespace {

// Records the value under the material's name, when there is a material.
template <class T>
void Share(std::unordered_map<std::string, T>& table, const QuorvEngine::Material* material, const T& value)
{
    if (material != nullptr)
        table.insert_or_assign(material->name(), value);
}

}  // namespace

void MaterialController::SetCurrentValue(float value)
{
    m_currentValue = value;
    Share(m_sharedFloatValues, m_material.get(), value);
}

void MaterialController::SetCurrentVector3Value(QuorvEngine::Vector3 value)
{
    m_currentVector3Value = value;
    Share(m_sharedVector3Values, m_material.get(), value);
}

void MaterialController::SetCurrentColorValue(QuorvEngine::Color32 value)
{
    m_currentColorValue = value;
    Share(m_sharedColorValues, m_material.get(), m_currentColorValue);
}
