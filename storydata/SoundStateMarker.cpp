/*
 * Passes a selector label and a block value for the named state to the audio manager when the
 * marker starts.
 */
#include "storydata/SoundStateMarker.h"

#include "audio/ZaltAudioManager.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundStateMarker, "PlotloomData.SoundStateMarker", DataEditor::MarkerEvent)
{
    type.Field("m_state", &SoundStateMarker::m_state);
    type.Field("val", &SoundStateMarker::val);
    type.Field("m_Selector", &SoundStateMarker::m_Selector);
    type.Field("m_label", &SoundStateMarker::m_label);
}

void SoundStateMarker::Started()
{
    DataEditor::MarkerEvent::Started();
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    // Only an empty name is skipped; the default "Unknown" is sent like any other.
    if (audio == nullptr || m_state.empty())
        return;
    // Both calls are made on every start, label first, whichever of the two the state uses.
    audio->setSelectorLabel(m_state, m_Selector, m_label);
    audio->SetCueNextBlock(m_state, val);
}

}  // namespace PlotloomData
