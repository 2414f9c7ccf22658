/*
 * Drives one shader property of a material with a float, a vector or a colour, and keeps
 * controllers on equally named materials in step. Start picks the renderer and takes its material;
 * while m_material is empty the setters just store the value locally. Otherwise a setter also
 * records it in a static table under the material's name, and Update reads that table back before
 * it compares and writes. The last setter to run for a name therefore decides what its followers
 * show.
 */
#include "effects/MaterialController.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_ENUM(MaterialController::ArgumentType, "MaterialController+ArgumentType")
{
    using E = MaterialController::ArgumentType;
    type.Add("kFloat", E::kFloat).Add("kVector3", E::kVector3).Add("kColor", E::kColor);
}

QUORV_REGISTER_TYPE(MaterialController, "MaterialController", QuorvEngine::Component)
{
    type.Field("m_valueName", &MaterialController::m_valueName);
    type.Field("m_useShareMaterial", &MaterialController::m_useShareMaterial);
    type.Field("m_argumentType", &MaterialController::m_argumentType);
    // Registered as a property rather than a field, so a write through the type registry goes by
    // the setter and can reach the shared table.
    type.Property("currentValue", &MaterialController::currentValue, &MaterialController::SetCurrentValue);
    type.Field("m_material", &MaterialController::m_material);
    type.Property("currentVector3Value", &MaterialController::currentVector3Value,
                  &MaterialController::SetCurrentVector3Value);
    type.Property("currentColorValue", &MaterialController::currentColorValue,
                  &MaterialController::SetCurrentColorValue);
    type.Field("m_targetRenderer", &MaterialController::m_targetRenderer);
}

namespace {

// Records the value under the material's name, when there is a material.
template <class T>
void Share(std::unordered_map<std::string, T>& table, const QuorvEngine::Material* material, const T& value)
{
    if (material != nullptr)
        table.insert_or_assign(material->name(), value);
}

// The shared value under the material's name, taken as current when there is one.
template <class T>
void Follow(const std::unordered_map<std::string, T>& table, const QuorvEngine::Material& material, T& current)
{
    if (auto found = table.find(material.name()); found != table.end())
        current = found->second;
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
    // Shares the converted member, not the Color32 argument, because the table holds floats: a
    // byte of 51 is stored as 51 / 255 = 0.2.
    Share(m_sharedColorValues, m_material.get(), m_currentColorValue);
}

void MaterialController::Start()
{
    // The renderer is looked for in order: the assigned one, one on this entity, then a single one
    // among the children. With none or several there, Start reports an error and leaves m_material
    // as it was.
    QuorvEngine::Renderer* renderer = m_targetRenderer.get();
    if (renderer == nullptr)
        renderer = GetComponent<QuorvEngine::Renderer>();
    if (renderer == nullptr)
    {
        std::vector<QuorvEngine::Renderer*> found = entity()->GetComponentsInChildren<QuorvEngine::Renderer>(true);
        if (found.size() != 1)
        {
            CommonTools::Output::ErrorMsg("MaterialController error, we must have one child renderer");
            return;
        }
        renderer = found.front();
    }
    m_targetRenderer = renderer;
    // The name of whichever material is taken here becomes the key into the shared tables.
    m_material = m_useShareMaterial ? renderer->sharedMaterial() : renderer->material();
}

void MaterialController::Update()
{
    QuorvEngine::Material* material = m_material.get();
    if (material == nullptr)
        return;
    switch (m_argumentType)
    {
    case ArgumentType::kFloat:
        // The shared value replaces the local one before the comparison. If another controller on
        // a material of this name set 0.5, this one picks up 0.5 here, sees that it differs from a
        // previous value of 0 and writes it once.
        Follow(m_sharedFloatValues, *material, m_currentValue);
        if (m_currentValue != m_previousValue)
        {
            material->SetFloat(m_valueName, m_currentValue);
            m_previousValue = m_currentValue;
        }
        break;
    case ArgumentType::kVector3:
        Follow(m_sharedVector3Values, *material, m_currentVector3Value);
        if (m_currentVector3Value.x != m_previousVector3Value.x || m_currentVector3Value.y != m_previousVector3Value.y ||
            m_currentVector3Value.z != m_previousVector3Value.z)
        {
            const QuorvEngine::Vector3& v = m_currentVector3Value;
            material->SetVector(m_valueName, QuorvEngine::Vector4(v.x, v.y, v.z, 0.0f));
            m_previousVector3Value = m_currentVector3Value;
        }
        break;
    case ArgumentType::kColor:
        Follow(m_sharedColorValues, *material, m_currentColorValue);
        if (m_currentColorValue != m_previousColorValue)
        {
            material->SetColor(m_valueName, m_currentColorValue);
            m_previousColorValue = m_currentColorValue;
        }
        break;
    }
}
