/*
 * Narrows the ticks of a story timeline down to those an event should act on. TimeChanged is the
 * way in: it drops the tick for a destroyed or disabled event, for another sequence's timeline and
 * for a skip the event sits out. What gets through may call Started and then reaches UpdateTime,
 * the two slots where derived types hook in their own behaviour. The load hooks cache the owning
 * project, which GetOwningProject falls back on when there is no owner.
 */
#include "storydata/TimelineEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "storydata/ModeObject.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneObjectEventTrack.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(TimelineEvent, "DataEditor.TimelineEvent", DataEditor::EditableDataObject)
{
    type.Field("startTime", &TimelineEvent::startTime);
    type.Property("owner", &TimelineEvent::owner, &TimelineEvent::SetOwner).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("mode", &TimelineEvent::mode).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("track", &TimelineEvent::track).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_enabled", &TimelineEvent::m_enabled);
    type.Field("m_debugMode", &TimelineEvent::m_debugMode);
}

std::string DebugLine(const std::string& name, const std::string& msg, int32_t indent)
{
    // An indent of 2 gives three tabs. A negative indent counts as 0, which also keeps the cast to
    // size_t from wrapping to a huge count.
    return name + std::string(1 + static_cast<size_t>(indent > 0 ? indent : 0), '\t') + " " + msg;
}

void TimelineEvent::SetOwner(EditableDataObjectTreed* value)
{
    // A value of another type clears the owner rather than leaving the previous one in place.
    m_owner = QuorvEngine::AsRegistered<SceneObject>(value) != nullptr ? value : nullptr;
}

SceneObject* TimelineEvent::ownerAsSceneObject() const
{
    return QuorvEngine::AsRegistered<SceneObject>(m_owner);
}

bool TimelineEvent::EvaluateDuringSkip() const
{
    GameMaster* master = GameMaster::Instance();
    // Without a game master or a graph manager no skip can be under way, so the event evaluates.
    if (master != nullptr && master->m_graphManager && master->m_graphManager->TraversalSkipping())
        return evaluateDuringSkip();
    return true;
}

ProjectObject* TimelineEvent::GetOwningProject() const
{
    // The cached project counts only while there is no owner. With one, the ancestors are searched
    // afresh on each call.
    if (m_owner == nullptr)
        return m_owningProject;
    return static_cast<ProjectObject*>(m_owner->GetAncestorOfBaseType(ProjectObject::StaticType()));
}

bool TimelineEvent::DebugTracing() const { return m_debugMode && CommonTools::Output::KeepsMessages(); }

void TimelineEvent::DebugLog(const std::string& msg, int32_t indent) const
{
    if (DebugTracing())
        CommonTools::Output::Msg(DebugLine(nodeName, msg, indent));
}

void TimelineEvent::TimeChanged(Timeline::TimelineInfo info)
{
    if (Destroying || !m_enabled)
        return;
    // An event plays only on its own sequence's timeline or on one without an owning sequence.
    if (auto* sequence = QuorvEngine::AsRegistered<PlotloomData::Sequence>(mode);
        sequence != nullptr && info.OwningSeq != nullptr && info.OwningSeq != sequence)
        return;
    if (!EvaluateDuringSkip())
        return;
    // With a start time of 2.0, a tick from 1.9 to 2.0 starts the event and the next, from 2.0 to
    // 2.1, does not. Started runs before UpdateTime, so the event has begun when that tick's
    // update arrives.
    if (info.PreviousTime < activeStartTime() && info.CurrentTime >= activeStartTime())
        Started();
    UpdateTime(info);
}

void TimelineEvent::PostLoad(SceneObject*)
{
    m_owningProject = GetOwningProject();
    if (track != nullptr)
        track->m_owningProject = m_owningProject;
}

void TimelineEvent::PostLoadLate()
{
    EditableDataObject::PostLoadLate();
    m_owningProject = GetOwningProject();
}

void TimelineEvent::PostCreate()
{
    EditableDataObject::PostCreate();
    m_owningProject = GetOwningProject();
}

void TimelineEvent::Unload()
{
    EditableDataObject::Unload();
    m_owner = nullptr;
    mode = nullptr;
    track = nullptr;
}

}  // namespace DataEditor
