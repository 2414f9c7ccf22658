/*
 * Lists the note with the authoring client while the clock is inside an enabled span, and takes it
 * off when the clock leaves or the event is disabled or unloaded. m_added guards both sides, so
 * repeated updates or removals do nothing more.
 */
#include "storydata/NoteEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "tools/PlotloomClient.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(NoteEvent, "PlotloomData.NoteEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("noteText", &NoteEvent::noteText);
}

void NoteEvent::RemoveNote()
{
    if (!m_added)
        return;
    if (PlotloomClient* client = PlotloomClient::Instance())
        client->RemoveActiveNote(this);
    // Cleared even when there is no client, so the note can be added again once one exists.
    m_added = false;
}

void NoteEvent::Enable(bool enable)
{
    DataEditor::TimelineDurationEvent::Enable(enable);
    if (!enable)
        RemoveNote();
}

void NoteEvent::UpdateTime(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::UpdateTime(info);
    if (m_added || !enabled() || !Active(info.CurrentTime))
        return;
    // Without a client m_added stays false, and the next update tries again.
    if (PlotloomClient* client = PlotloomClient::Instance())
    {
        client->AddActiveNote(this);
        m_added = true;
    }
}

void NoteEvent::TimeChangedNotActive(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::TimeChangedNotActive(info);
    RemoveNote();
}

void NoteEvent::Unload()
{
    DataEditor::TimelineDurationEvent::Unload();
    RemoveNote();
}

}  // namespace PlotloomData
