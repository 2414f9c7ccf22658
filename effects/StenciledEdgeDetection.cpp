/*
 * Runs as an image step that draws the source into the destination through the edge material,
 * using the selected pass. The material is made on demand by CheckResources, and until that
 * succeeds the image is copied through unchanged. Settings and textures are kept in the component
 * and written to the material on each render, so changes show in the next image.
 */
#include "effects/StenciledEdgeDetection.h"

#include "engine/core/Entity.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

QUORV_REGISTER_TYPE(StenciledEdgeDetection, "StenciledEdgeDetection", QuorvEngine::ImageEffect)
{
    type.Field("sensitivityNormals", &StenciledEdgeDetection::sensitivityNormals);
    type.Field("edgeDetectShader", &StenciledEdgeDetection::edgeDetectShader);
    type.Field("m_outlineJitter", &StenciledEdgeDetection::m_outlineJitter);
    type.Field("m_activePass", &StenciledEdgeDetection::m_activePass);
    type.Field("m_hatchScale", &StenciledEdgeDetection::m_hatchScale);
}

void StenciledEdgeDetection::SetTextures(QuorvEngine::Texture2D* hash, QuorvEngine::Texture2D* noise, QuorvEngine::Texture2D* outlineNoise)
{
    // Kept here as well as on the material, since the material may not exist yet when the textures
    // arrive.
    m_hash = QuorvEngine::Ref<QuorvEngine::Texture2D>(hash);
    m_noise = QuorvEngine::Ref<QuorvEngine::Texture2D>(noise);
    m_outlineNoise = QuorvEngine::Ref<QuorvEngine::Texture2D>(outlineNoise);
    if (QuorvEngine::Material* material = edgeDetectMaterial.get())
    {
        material->SetTexture("_HashTexture", hash);
        material->SetTexture("_NoiseTexture", noise);
        material->SetTexture("_OutlineNoiseTexture", outlineNoise);
    }
}

bool StenciledEdgeDetection::CheckResources()
{
    // Once a material exists, a different edgeDetectShader has no effect, because nothing here
    // builds the material again.
    if (edgeDetectMaterial)
        return true;
    const bool supported = CheckSupport(true);
    edgeDetectMaterial = QuorvEngine::Ref<QuorvEngine::Material>(CheckShaderAndCreateMaterial(edgeDetectShader.get(), edgeDetectMaterial.get()));
    return supported && edgeDetectMaterial;
}

void StenciledEdgeDetection::OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination)
{
    if (!CheckResources())
    {
        // The destination must still be filled, or the picture would be lost at this step.
        QuorvEngine::Graphics::Blit(source, destination);
        return;
    }
    QuorvEngine::Material* material = edgeDetectMaterial.get();
    if (const QuorvEngine::Camera* camera = GetComponent<QuorvEngine::Camera>())
        material->SetMatrix("_InverseView", camera->cameraToWorldMatrix());
    // The normals sensitivity fills y and w, while x and z stay at 1.
    material->SetVector("_Sensitivity", QuorvEngine::Vector4(1.0f, sensitivityNormals, 1.0f, sensitivityNormals));
    material->SetFloat("_SampleDistance", 2.0f);
    material->SetFloat("_OutlineJitter", m_outlineJitter);
    material->SetTexture("_HashTexture", m_hash.get());
    material->SetTexture("_NoiseTexture", m_noise.get());
    material->SetTexture("_OutlineNoiseTexture", m_outlineNoise.get());
    // The hatch scale tiles the hash texture alone; the two noise textures keep their own scale.
    material->SetTextureScale("_HashTexture", m_hatchScale);
    QuorvEngine::Graphics::Blit(source, destination, material, m_activePass);
}
