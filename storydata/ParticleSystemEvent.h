#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

class ParticleSystemModel;

// Places a copy of a particle effect on its owner (or one of its bones) for a span: the effect plays
// while the span is active and the timeline plays, pauses with the timeline, and when the span is left
// stops emitting and lets its particles die out, or disappears at once.
class ParticleSystemEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(ParticleSystemEvent, DataEditor::TimelineDurationEvent)

public:
    QuorvEngine::Vector3 localPosition;
    // Stored events that leave it out read all zeros, which is no rotation: that, and a rotation that
    // is not finite, count as none.
    QuorvEngine::Quaternion localRotation;
    QuorvEngine::Vector3 localScale;
    bool killParticlesAtEnd = false;
    QuorvEngine::Vector3 m_attachmentOffset;

    ParticleSystemModel* ParticlesModel() const { return m_particlesModel; }
    // A model re-creates the copy.
    void SetParticlesModel(ParticleSystemModel* value);
    // Stored but never used: reads false.
    bool emitWhenPaused() const { return false; }
    void SetEmitWhenPaused(bool value);
    // The emission switch of every particle system of the copy.
    bool emitEnabled() const { return m_emitEnabled; }
    void SetEmitEnabled(bool value);
    // The name of the bone under the owner's instance that the copy follows.
    const std::string& attachmentPoint() const { return m_attachmentPoint; }
    void SetAttachmentPoint(std::string value);

    // The copy of the model's template (or of the given template, or of any template record); with
    // no loaded template the old copy goes and none replaces it.
    void CreateInstantiated();
    void CreateInstantiated(const QuorvEngine::Entity* templateNode);
    void CreateInstantiated(DataEditor::EditableDataObject* templateRecord);
    void DestroyInstantiated();
    // Places the new copy and gathers its particle systems.
    void InstanceSetup();
    // Plays, pauses or stops the effect as the span and the timeline ask, then sets every system's
    // emission switch.
    void UpdateParticleSystems(bool timelinePlaying);
    void FindAttachmentTransform();
    // The parent's own path lookup first, then each child depth first; the first hit wins.
    static QuorvEngine::Transform* FindDeepChild(QuorvEngine::Transform* parent, std::string_view name);

    QuorvEngine::Entity* instance() const { return m_instance.get(); }
    QuorvEngine::ParticleSystem* particleSystem() const { return m_particleSystem.get(); }
    QuorvEngine::Transform* attachmentPointTransform() const { return m_attachmentPointTransform.get(); }
    bool activeInTimeline() const { return m_activeInTimeline; }

    void PostLoadLate() override;
    void PostCreate() override;
    void Unload() override;
    void UnloadEarly() override;
    void PropertyChanged(const std::string& propertyName) override;
    void Enable(bool enable) override;
    // The base tick, then UpdateTime once more, so the copy is placed even when the base stops early.
    void TimeChanged(Timeline::TimelineInfo info) override;
    void UpdateTime(Timeline::TimelineInfo info) override;
    void Started() override;
    void TimeChangedNotActive(Timeline::TimelineInfo info) override;
    void Ended() override;

private:
    bool ModeTimelinePlaying() const;
    QuorvEngine::Quaternion EffectiveLocalRotation() const;

    QuorvEngine::Ref<QuorvEngine::Entity> m_instance;
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_particleSystem;
    bool m_activeInTimeline = false;
    QuorvEngine::Ref<QuorvEngine::Transform> m_attachmentPointTransform;
    std::vector<QuorvEngine::Ref<QuorvEngine::ParticleSystem>> m_particleSystemChildren;
    ParticleSystemModel* m_particlesModel = nullptr;
    bool m_emitWhenPaused = false;
    bool m_emitEnabled = false;
    std::string m_attachmentPoint;
};

}  // namespace PlotloomData
