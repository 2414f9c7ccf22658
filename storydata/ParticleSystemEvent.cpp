/*
 * Keeps one copy of a particle effect in step with a timeline span. Creation, late loading and a
 * change of model lead to CreateInstantiated, which replaces the copy and hands it to
 * InstanceSetup. From then on UpdateTime records whether the span is active, and
 * UpdateParticleSystems turns that flag and the timeline's playing state into play, pause or stop;
 * the setters and span callbacks go through the same method. UpdateTime then places the copy from
 * the owner's values, or from the attachment transform that FindAttachmentTransform has cached.
 */
#include "storydata/ParticleSystemEvent.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "game/master/GameMaster.h"
#include "storydata/ParticleSystemModel.h"
#include "storydata/SceneObject.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;

// Members whose change must act at once are registered with their setters, so that a write by name
// also rebuilds the copy, updates emission or looks up the attachment. The plain fields are just
// stored and read at their next use.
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

namespace {

// Looks for NaN alone: an infinite component passes, unlike in the finiteness test of
// EffectiveLocalRotation.
bool HoldsNaN(const Quaternion& q)
{
    return std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w);
}

}  // namespace

void ParticleSystemEvent::SetParticlesModel(ParticleSystemModel* value)
{
    // Null is stored without touching the present copy; that copy goes when PropertyChanged
    // reports ParticlesModel and CreateInstantiated finds no template.
    m_particlesModel = value;
    if (value != nullptr)
        CreateInstantiated();
}

void ParticleSystemEvent::SetEmitWhenPaused(bool value)
{
    m_emitWhenPaused = value;
    UpdateParticleSystems(ModeTimelinePlaying());
}

void ParticleSystemEvent::SetEmitEnabled(bool value)
{
    m_emitEnabled = value;
    UpdateParticleSystems(ModeTimelinePlaying());
}

void ParticleSystemEvent::SetAttachmentPoint(std::string value)
{
    // Stored first, because the lookup compares the cached transform's name with it.
    m_attachmentPoint = std::move(value);
    FindAttachmentTransform();
}

bool ParticleSystemEvent::ModeTimelinePlaying() const
{
    const Timeline* timeline = TimelineManager::GetTimeline(mode);
    return timeline != nullptr && timeline->Playing();
}

Quaternion ParticleSystemEvent::EffectiveLocalRotation() const
{
    // All zeros turns every point to the origin: treated as no turn at all.
    if (!QuorvEngine::IsFinite(localRotation) || Quaternion::Dot(localRotation, localRotation) == 0.0f)
        return Quaternion::identity;
    return localRotation;
}

void ParticleSystemEvent::CreateInstantiated() { CreateInstantiated(m_particlesModel); }

void ParticleSystemEvent::CreateInstantiated(DataEditor::EditableDataObject* templateRecord)
{
    // A gap anywhere between record, prefab asset and loaded entity leaves this null, and the null
    // is still passed on so that the old copy is removed.
    const Entity* templateNode = nullptr;
    if (auto* prefab = QuorvEngine::AsRegistered<EngineData::PrefabData>(templateRecord); prefab != nullptr && prefab->m_prefabAsset)
        templateNode = QuorvEngine::AsRegistered<Entity>(prefab->m_prefabAsset->m_asset.get());
    CreateInstantiated(templateNode);
}

void ParticleSystemEvent::CreateInstantiated(const Entity* templateNode)
{
    DestroyInstantiated();
    if (templateNode == nullptr)
        return;
    m_instance = QuorvEngine::Instantiate(templateNode);
    GameMaster::MoveObjectToEntryScene(m_instance.get(), true);
    InstanceSetup();
}

void ParticleSystemEvent::DestroyInstantiated()
{
    if (Entity* copy = m_instance.get())
        QuorvEngine::Destroy(copy);
    // The references go together with the destroy request, so later ticks find no copy to drive.
    // The attachment transform stays, since it belongs to the owner's instance.
    m_instance = nullptr;
    m_particleSystem = nullptr;
    m_particleSystemChildren.clear();
}

void ParticleSystemEvent::InstanceSetup()
{
    Entity* copy = m_instance.get();
    if (copy == nullptr)
        return;
    // This position and scale hold until UpdateTime first runs with an owner, which overwrites
    // both; the rotation goes on counting there as a factor.
    copy->transform()->SetLocalPosition(localPosition);
    copy->transform()->SetLocalScale(localScale);
    copy->transform()->SetLocalRotation(EffectiveLocalRotation());
    m_particleSystem = copy->GetComponent<QuorvEngine::ParticleSystem>();
    m_particleSystemChildren.clear();
    if (m_particleSystem)
        for (QuorvEngine::ParticleSystem* system : copy->GetComponentsInChildren<QuorvEngine::ParticleSystem>(true))
            m_particleSystemChildren.emplace_back(system);
    // Passing false keeps a new copy from playing before a tick has told whether the timeline
    // runs. The call also sets the emission switches.
    UpdateParticleSystems(false);
}

void ParticleSystemEvent::UpdateParticleSystems(bool timelinePlaying)
{
    QuorvEngine::ParticleSystem* system = m_particleSystem.get();
    if (system == nullptr)
        return;
    if (m_activeInTimeline)
    {
        // An earlier exit from the span may have switched the entity off, so it is switched on
        // before Play.
        system->entity()->SetActive(true);
        // Play resumes a paused effect where it stood.
        if (timelinePlaying && !system->isPlaying())
        {
            system->Play();
            DebugLog("particles play");
        }
        else if (!timelinePlaying && system->isPlaying())
        {
            system->Pause();
            DebugLog("particles pause");
        }
    }
    else if (system->isPlaying() || system->isPaused())
    {
        // Stop alone lets living particles die out; switching the entity off as well hides them at
        // once.
        system->Stop();
        DebugLog("particles stop");
        const GameMaster* master = GameMaster::Instance();
        if (killParticlesAtEnd || (master != nullptr && master->m_restartingToSceneInPoint))
            system->entity()->SetActive(false);
    }
    for (const auto& child : m_particleSystemChildren)
        if (child)
            child->emissionEnabled = m_emitEnabled;
}

void ParticleSystemEvent::FindAttachmentTransform()
{
    // A cached transform is kept while its entity bears the wanted name, which saves the deep
    // search on repeated calls.
    if (m_attachmentPointTransform && m_attachmentPointTransform->entity()->name() == m_attachmentPoint)
        return;
    m_attachmentPointTransform = nullptr;
    const DataEditor::SceneObject* target = ownerAsSceneObject();
    Entity* ownerInstance = target != nullptr ? target->Instance() : nullptr;
    if (ownerInstance != nullptr && !m_attachmentPoint.empty())
        m_attachmentPointTransform = FindDeepChild(ownerInstance->transform(), m_attachmentPoint);
}

Transform* ParticleSystemEvent::FindDeepChild(Transform* parent, std::string_view name)
{
    if (parent == nullptr)
        return nullptr;
    if (Transform* found = parent->Find(name))
        return found;
    for (int32_t i = 0; i < parent->childCount(); ++i)
        if (Transform* found = FindDeepChild(parent->GetChild(i), name))
            return found;
    return nullptr;
}

void ParticleSystemEvent::PostLoadLate()
{
    DataEditor::TimelineDurationEvent::PostLoadLate();
    CreateInstantiated();
}

void ParticleSystemEvent::PostCreate()
{
    DataEditor::TimelineDurationEvent::PostCreate();
    CreateInstantiated();
}

void ParticleSystemEvent::Unload()
{
    DataEditor::TimelineDurationEvent::Unload();
    DestroyInstantiated();
}

void ParticleSystemEvent::UnloadEarly()
{
    DataEditor::TimelineDurationEvent::UnloadEarly();
    DestroyInstantiated();
}

void ParticleSystemEvent::PropertyChanged(const std::string& propertyName)
{
    DataEditor::TimelineDurationEvent::PropertyChanged(propertyName);
    if (propertyName == "ParticlesModel")
        CreateInstantiated();
    else if (propertyName == "enabled")
        UpdateParticleSystems(ModeTimelinePlaying());
}

void ParticleSystemEvent::Enable(bool enable)
{
    DataEditor::TimelineDurationEvent::Enable(enable);
    UpdateParticleSystems(ModeTimelinePlaying());
}

void ParticleSystemEvent::TimeChanged(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::TimeChanged(info);
    UpdateTime(info);
}

void ParticleSystemEvent::UpdateTime(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::UpdateTime(info);
    Entity* copy = m_instance.get();
    if (copy == nullptr)
        return;
    // Must be set before UpdateParticleSystems, which chooses between playing and stopping by it.
    m_activeInTimeline = Active(info.CurrentTime);
    UpdateParticleSystems(info.IsPlaying());
    const DataEditor::SceneObject* target = ownerAsSceneObject();
    if (target == nullptr)
        return;
    // The offset is turned with the bone: for a bone at (2, 1, 0) turned 180 degrees about y, an
    // offset of (0, 0, 1) places the copy at (2, 1, -1).
    Transform* placed = copy->transform();
    if (const Transform* bone = m_attachmentPointTransform.get())
        placed->SetLocalPosition(bone->position() + bone->rotation() * m_attachmentOffset);
    else
        placed->SetLocalPosition(target->localPosition());
    // A NaN in the owner's rotation leaves the copy's last rotation in place. Otherwise the
    // effect's own turn acts first and the owner's is applied over it.
    if (!HoldsNaN(target->localRotation()))
        placed->SetLocalRotation(target->localRotation() * EffectiveLocalRotation());
    placed->SetLocalScale(target->localScale());
}

void ParticleSystemEvent::Started()
{
    DataEditor::TimelineDurationEvent::Started();
    if (QuorvEngine::ParticleSystem* system = m_particleSystem.get())
        system->Clear();
    // Dropping the cache forces a new search; with an unchanged name the lookup would otherwise
    // keep a transform of an instance the owner may have replaced.
    m_attachmentPointTransform = nullptr;
    FindAttachmentTransform();
}

void ParticleSystemEvent::TimeChangedNotActive(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::TimeChangedNotActive(info);
    m_activeInTimeline = false;
    UpdateParticleSystems(info.IsPlaying());
}

void ParticleSystemEvent::Ended()
{
    DataEditor::TimelineDurationEvent::Ended();
    m_activeInTimeline = false;
    // The argument has no effect here: with the span inactive, UpdateParticleSystems takes the
    // branch that does not read it.
    UpdateParticleSystems(false);
}

}  // namespace PlotloomData
