#pragma once

#include <string>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

class ParticleSystemModel;

// Places a particle effect on its owner (or one of its bones) over a span.
class ParticleSystemEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(ParticleSystemEvent, DataEditor::TimelineDurationEvent)

public:
    QuorvEngine::Vector3 localPosition;
    QuorvEngine::Quaternion localRotation;
    QuorvEngine::Vector3 localScale;
    bool killParticlesAtEnd = false;
    QuorvEngine::Vector3 m_attachmentOffset;

    ParticleSystemModel* ParticlesModel() const { return m_particlesModel; }
    void SetParticlesModel(ParticleSystemModel* value) { m_particlesModel = value; }
    bool emitWhenPaused() const { return m_emitWhenPaused; }
    void SetEmitWhenPaused(bool value) { m_emitWhenPaused = value; }
    bool emitEnabled() const { return m_emitEnabled; }
    void SetEmitEnabled(bool value) { m_emitEnabled = value; }
    const std::string& attachmentPoint() const { return m_attachmentPoint; }
    void SetAttachmentPoint(std::string value) { m_attachmentPoint = std::move(value); }

private:
    ParticleSystemModel* m_particlesModel = nullptr;
    bool m_emitWhenPaused = false;
    bool m_emitEnabled = false;
    std::string m_attachmentPoint;
};

}  // namespace PlotloomData
