/*
 * Walks the particle or mesh renderers under the entity and sets each material's shader again from
 * a lookup by name. Both entry points end in ReinitShaderForMaterials, which changes the shared
 * materials themselves, so other renderers using the same material are affected too.
 */
#include "camera/ShaderReinit.h"

#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

QUORV_REGISTER_TYPE(ShaderReinit, "ShaderReinit", QuorvEngine::Component)
{
}

void ShaderReinit::ReinitParticles()
{
    // A particle system without a renderer component is passed over.
    for (const QuorvEngine::ParticleSystem* system : entity()->GetComponentsInChildren<QuorvEngine::ParticleSystem>(true))
        if (auto* renderer = system->GetComponent<QuorvEngine::ParticleSystemRenderer>())
            ReinitShaderForMaterials(*renderer);
}

void ShaderReinit::ReinitMeshRenderers()
{
    for (QuorvEngine::MeshRenderer* renderer : entity()->GetComponentsInChildren<QuorvEngine::MeshRenderer>(true))
        ReinitShaderForMaterials(*renderer);
}

void ShaderReinit::ReinitShaderForMaterials(QuorvEngine::Renderer& renderer)
{
    for (const QuorvEngine::Ref<QuorvEngine::Material>& slot : renderer.sharedMaterials)
    {
        QuorvEngine::Material* material = slot.get();
        if (material == nullptr)
            continue;
        // Copied before the shader is replaced, so that the lookup and the log use the same name.
        // A material in two slots is handled and logged twice.
        const std::string name = material->shader;
        // A shader that is not loaded leaves the material as it is rather than emptying its name.
        if (const QuorvEngine::Shader* shader = QuorvEngine::Shader::Find(name))
            material->SetShader(shader);
        QuorvEngine::Debug::Log(name);
    }
}
