#include "camera/CameraInstance.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/pbl/ProtoAttributes.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(CameraInstance::eBlurSamples, "PlotloomData.CameraInstance+eBlurSamples")
{
    using E = CameraInstance::eBlurSamples;
    type
        .Add("kOff", E::kOff)
        .Add("kCamera_Default", E::kCamera_Default)
        .Add("k8", E::k8)
        .Add("k16", E::k16)
        .Add("k32", E::k32)
        .Add("k64", E::k64)
        .Add("k128", E::k128)
        .Add("k256", E::k256);
}

QUORV_REGISTER_TYPE(CameraInstance, "PlotloomData.CameraInstance", DataEditor::SceneObject)
{
    type.Field("m_internalOrbitPosition", &CameraInstance::m_internalOrbitPosition);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("orbitPosition", &CameraInstance::m_internalOrbitPosition), "m_internalOrbitPosition");
    type.Field("focalLength", &CameraInstance::focalLength);
    type.Field("useDepthOfField", &CameraInstance::useDepthOfField);
    type.Field("focalDistance", &CameraInstance::focalDistance);
    type.Field("focalSize", &CameraInstance::focalSize)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("aperture", &CameraInstance::aperture);
    type.Field("maxBlurDistance", &CameraInstance::maxBlurDistance)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("nearBlur", &CameraInstance::nearBlur).Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("nearBlurOverlapSize", &CameraInstance::nearBlurOverlapSize)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("renderBeforeAlpha", &CameraInstance::renderBeforeAlpha);
    type.Field("colorCorrectionFalloffStart", &CameraInstance::colorCorrectionFalloffStart);
    type.Field("colorCorrectionFalloffWidth", &CameraInstance::colorCorrectionFalloffWidth);
    type.Field("colorCorrectionWeight", &CameraInstance::colorCorrectionWeight);
    type.Field("clippingNear", &CameraInstance::clippingNear);
    type.Field("clippingFar", &CameraInstance::clippingFar);
    type.Field("blurSamples", &CameraInstance::blurSamples);
    type.Field("orthographic", &CameraInstance::orthographic);
    type.Field("m_orthoSize", &CameraInstance::m_orthoSize);
    type.Field("useCustomVignette", &CameraInstance::useCustomVignette);
    type.Field("vignetting", &CameraInstance::vignetting);
    type.Field("blurredCorners", &CameraInstance::blurredCorners)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("blurDistance", &CameraInstance::blurDistance)
        .Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
    type.Field("chromaticAberration", &CameraInstance::chromaticAberration);
    type.Field("useCustomGlobalFog", &CameraInstance::useCustomGlobalFog);
    type.Field("globalFogColor", &CameraInstance::globalFogColor);
    type.Field("globalFogMinDistance", &CameraInstance::globalFogMinDistance);
    type.Field("globalFogMaxDistance", &CameraInstance::globalFogMaxDistance);
    type.Field("dofFocalLength", &CameraInstance::dofFocalLength);
    type.Field("kernelSize", &CameraInstance::kernelSize);
    type.Field("useColorStrokes", &CameraInstance::useColorStrokes);
    type.Field("m_colorStroke0Color", &CameraInstance::m_colorStroke0Color);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke0Color", &CameraInstance::m_colorStroke0Color), "m_colorStroke0Color");
    type.Field("m_colorStroke1Color", &CameraInstance::m_colorStroke1Color);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke1Color", &CameraInstance::m_colorStroke1Color), "m_colorStroke1Color");
    type.Field("smoothness", &CameraInstance::smoothness);
    type.Field("m_colorStroke0Position", &CameraInstance::m_colorStroke0Position);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke0Position", &CameraInstance::m_colorStroke0Position), "m_colorStroke0Position");
    type.Field("m_colorStroke0Size", &CameraInstance::m_colorStroke0Size);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke0Size", &CameraInstance::m_colorStroke0Size), "m_colorStroke0Size");
    type.Field("m_colorStroke1Position", &CameraInstance::m_colorStroke1Position);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke1Position", &CameraInstance::m_colorStroke1Position), "m_colorStroke1Position");
    type.Field("m_colorStroke1Size", &CameraInstance::m_colorStroke1Size);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("colorStroke1Size", &CameraInstance::m_colorStroke1Size), "m_colorStroke1Size");
}

}  // namespace PlotloomData
