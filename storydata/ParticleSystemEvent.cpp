#include "storydata/ParticleSystemEvent.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/ParticleSystemModel.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ParticleSystemEvent, "PlotloomData.ParticleSystemEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("localPosition", &ParticleSystemEvent::localPosition);
    type.Field("localRotation", &ParticleSystemEvent::localRotation);
    type.Field("localScale", &ParticleSystemEvent::localScale);
    type.Field("killParticlesAtEnd", &ParticleSystemEvent::killParticlesAtEnd);
    type.Property("ParticlesModel", &ParticleSystemEvent::ParticlesModel, &ParticleSystemEvent::SetParticlesModel)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Property("emitWhenPaused", &ParticleSystemEvent::emitWhenPaused, &ParticleSystemEvent::SetEmitWhenPaused);
    type.Property("emitEnabled", &ParticleSystemEvent::emitEnabled, &ParticleSystemEvent::SetEmitEnabled);
    type.Property("attachmentPoint", &ParticleSystemEvent::attachmentPoint, &ParticleSystemEvent::SetAttachmentPoint);
    type.Field("m_attachmentOffset", &ParticleSystemEvent::m_attachmentOffset);
}

}  // namespace PlotloomData
