/*
 * Opens the burner message screen and plays its voice clip when the timeline reaches the marker.
 * Started drives the UI first and then PlayAudio, which keeps the playing sound in a shared token
 * that Stop later frees.
 */
#include "storydata/BurnerSMSStartEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "storydata/MonologueClip.h"
#include "ui/hub/BrimorUI.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(BurnerSMSStartEvent, "BrimorData.TimelineEvents.BurnerSMSStartEvent", DataEditor::MarkerEvent)
{
    type.Field("voClip", &BurnerSMSStartEvent::voClip);
}

void BurnerSMSStartEvent::Started()
{
    DataEditor::MarkerEvent::Started();
    if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
    {
        master->m_brimorUI->OpenBurnerSMS();
        master->m_brimorUI->ShowBurnerNotification();
    }
    // Stands outside the UI check, so the voice plays even when there is no UI.
    PlayAudio();
}

// Returns false for a missing clip, an unnamed clip or no audio manager; true means the request
// was handed over.
bool BurnerSMSStartEvent::PlayAudio()
{
    if (voClip == nullptr)
        return false;
    ZaltAudioManager::ZaltPlayParams request = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    request.ClipName = voClip->nodeName;
    request.cueSheet = GetSheet();
    request.AudioClip = voClip;
    if (request.ClipName.empty())
    {
        CommonTools::Output::ErrorMsg("Error in AudioObject.PlayAudio - Audio clip was null.");
        return false;
    }
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr)
        return false;
    // The manager releases the message still playing under the shared token first.
    s_tokenID = audio->PlaySound(request, s_token, s_tokenID, 0, -1.0f, false);
    return true;
}

// The token is shared, so this releases whichever message holds it.
void BurnerSMSStartEvent::Stop()
{
    if (s_token != nullptr)
        ZaltAudioManager::FreeToken(s_token, s_tokenID);
}

}  // namespace BrimorData::TimelineEvents
