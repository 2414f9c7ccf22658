/*
 * Plays a voice clip as a script step and follows the sound through a token and its id. Trigger
 * first stops another script's priority ambient and gives back a voice it still holds, then
 * PlayAudio requests the sound. IsComplete polls the voice and gives the token back once it is
 * done, as pausing, stopping and destruction also do.
 */
#include "story/AudioObject.h"

#include "audio/ZaltAudioVoice.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/AmbientManager.h"
#include "story/EntryObject.h"
#include "storydata/AudioClip.h"
#include "storydata/MonologueClip.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AudioObject, "PlotloomData.AudioObject", TriggerableObject)
{
    type.Field("voClip", &AudioObject::voClip).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("OwnerObject", &AudioObject::OwnerObject).Mark(std::string(DataEditor::EditPointer::c_name));
}

AudioObject::~AudioObject() { ReleaseToken(); }

bool AudioObject::Trigger()
{
    // The player's own line takes over from a priority ambient of another script.
    if (EntryObject* script = OwningEntryObject())
        if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_ambientManager)
            if (AmbientManager& ambients = *master->m_ambientManager;
                ambients.RunningPriorityAmbient() && ambients.CurrentPriorityAmbient() != script)
                ambients.StopPriorityAmbient();
    if (m_token != nullptr && m_token->GetVoice(m_tokenID) != nullptr)
    {
        CommonTools::Output::WarningMsg("Error in AudioObject.Trigger - audio object is already playing.");
        ReleaseToken();
    }
    return PlayAudio();
}

bool AudioObject::PlayAudio()
{
    if (voClip == nullptr)
        return false;
    ZaltAudioManager::ZaltPlayParams request = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    request.ClipName = voClip->nodeName;
    request.cueSheet = GetSheet();
    if (request.ClipName.empty())
    {
        CommonTools::Output::ErrorMsg("Error in AudioObject.PlayAudio - Audio clip was null.");
        return false;
    }
    // The sound follows the owner's entity when there is one; otherwise the default follow and
    // blend settings stay.
    if (OwnerObject != nullptr)
    {
        request.FollowObject = QuorvEngine::Ref<QuorvEngine::Entity>(OwnerObject->Instance());
        request.SpatialBlend = true;
    }
    request.Priority = ZaltAudioManager::ePriorityLevel::High;
    request.AudioClip = QuorvEngine::AsRegistered<MonologueClip>(voClip);
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        m_tokenID = audio->PlaySound(request, m_token, m_tokenID, 0, -1.0f, false);
    // A missing audio manager is not a failure: with a null token IsComplete reports the step
    // done, so the script goes on without the line.
    return true;
}

bool AudioObject::IsComplete()
{
    // Pause gives the token back and a null token reads as finished, so the pause flag has to be
    // tested first.
    if (m_isPaused)
        return false;
    if (m_token != nullptr && !ZaltAudioVoice::isDonePlaying(m_token->GetVoice(m_tokenID)))
        return false;
    ReleaseToken();
    return true;
}

void AudioObject::ReleaseToken()
{
    if (m_token != nullptr)
        ZaltAudioManager::FreeToken(m_token, m_tokenID);
    // Clearing the pointer makes a repeated release do nothing.
    m_token = nullptr;
}

}  // namespace PlotloomData
