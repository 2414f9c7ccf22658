/*
 * Sends a keyed audio parameter to one sound, named by reference and cue sheet, while the event
 * plays. SetSonvexValue stores the value, UpdateTime passes it on at each playing tick inside the
 * event, and Ended sends the final keyed value.
 */
#include "storydata/SonvexEvent.h"

#include <algorithm>

#include "audio/ZaltAudioManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "timeline/FloatKeys.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SonvexEvent, "PlotloomData.SonvexEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("m_soundReference", &SonvexEvent::m_soundReference);
    type.Field("m_soundCueSheetReference", &SonvexEvent::m_soundCueSheetReference);
    type.Field("m_sonvexName", &SonvexEvent::m_sonvexName);
    type.Property("sonvexValue", &SonvexEvent::sonvexValue, &SonvexEvent::SetSonvexValue);
}

void SonvexEvent::SetSonvexValue(float value)
{
    // Values are dropped while the parameter has no name, so the name has to be set first; with
    // one, 1.3 becomes 1.
    if (!m_sonvexName.empty())
        m_sonvexValue = std::clamp(value, 0.0f, 1.0f);
}

void SonvexEvent::Apply(float value)
{
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr || m_soundReference.empty() || m_soundCueSheetReference.empty())
        return;
    audio->setSoundSonvex(m_soundReference, m_soundCueSheetReference, m_sonvexName, value);
    m_lastFrameSonvexValue = value;
}

void SonvexEvent::UpdateTime(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::UpdateTime(info);
    if (info.IsPlaying() && Active(info.CurrentTime))
        Apply(m_sonvexValue);
}

// The last tick may fall short of the end: the parameter settles on the keys' value at the end.
void SonvexEvent::Ended()
{
    DataEditor::TimelineDurationEvent::Ended();
    if (ZaltAudioManager::s_audioManager == nullptr)
        return;
    for (const auto& kp : keyedProperties)
    {
        auto* keys = QuorvEngine::AsRegistered<DataEditor::Keyframe::FloatKeys>(kp.get());
        if (keys == nullptr || keys->property() != "sonvexValue")
            continue;
        // Key times count from the event's start: an event from 2 to 5 reads its keys at 3.
        float value = keys->GetFloatFrame(activeEndTime() - startTime, 1.0f);
        m_lastFrameSonvexValue = value;
        Apply(value);
    }
}

}  // namespace PlotloomData
