// The audio service's controls over every sound at once: pause, stop and block, time moves, the
// ambience restart, the volume categories, game variables and per-cue parameters, and the 3D listener.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioEmitterRoom.h"
#include "audio/ZaltAudioManager.h"
#include "audio/ZaltAudioVoice.h"
#include "camera/BrimorMainCamera.h"
#include "engine/audio/ZaltAtomEx3dListener.h"
#include "engine/audio/ZaltAtomExCategory.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/audio/ZaltAtomListener.h"
#include "engine/core/Engine.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"

// Applies service-wide commands by walking shared lists: active voices, exempt voices, play
// tokens, emitters and playing rooms. A walk hands each voice its own current tokenID, so the
// command addresses the sound that voice is playing now. Pausing and stopping also leave flags
// behind, which UnpauseAllSounds and startAllSounds clear. Volumes and game variables go to the
// middleware by category or index instead of voice by voice. UpdateListener places the 3D listener
// from the camera or the character's head, then retries the emitters waiting in the priority list.
QUORV_REGISTER_ENUM(ZaltAudioManager::ePriorityLevel, "ZaltAudioManager+ePriorityLevel")
{
    using E = ZaltAudioManager::ePriorityLevel;
    type.Add("High", E::High).Add("Medium", E::Medium).Add("Low", E::Low);
}

QUORV_REGISTER_RECORD(SonvexControl, "SonvexControl")
{
    type.Field("m_sonvexName", &SonvexControl::m_sonvexName);
    type.Field("m_sonvexValue", &SonvexControl::m_sonvexValue);
}

namespace {

// Seconds to whole milliseconds, truncated.
int64_t Milliseconds(float seconds) { return static_cast<int64_t>(seconds * 1000.0f); }

// Gives kNone when there is no GameMaster or no mode manager. Callers then behave as outside a
// cutscene and outside free roam.
eGameMode CurrentMode()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameModeManager ? master->m_gameModeManager->CurrentMode() : eGameMode::kNone;
}

}  // namespace

// --- pause, stop and block ---

void ZaltAudioManager::PauseAllSounds(bool PauseExemptList, bool pauseNewPlayedSounds)
{
    // The text is formatted only while recording, so an ordinary call builds no string.
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.PauseAllSounds {} {}", PauseExemptList, pauseNewPlayedSounds));
    // A repeated call does nothing, not even set the flag for newly played sounds. It also
    // protects the voices spared by the first call: their exemption is already gone, so a second
    // walk would pause them.
    if (m_isPaused)
        return;
    if (pauseNewPlayedSounds)
        m_PauseNewlyPlayedSounds = true;
    for (ZaltAudioVoice* voice : m_activeVoices)
    {
        if (!PauseExemptList && IsExempt(voice))
        {
            // Spared once: the next pause-all takes it too.
            RemoveExempt(voice);
            continue;
        }
        voice->Pause(voice->tokenID);
    }
    m_isPaused = true;
}

// Runs whether or not a pause-all came before, and covers each active voice, including one paused
// by PauseAllExempt if it is in the active list.
void ZaltAudioManager::UnpauseAllSounds()
{
    CallRecorder::Record("ZaltAudioManager.UnpauseAllSounds");
    for (ZaltAudioVoice* voice : m_activeVoices)
        voice->Unpause(voice->tokenID);
    m_PauseNewlyPlayedSounds = false;
    m_isPaused = false;
}

// Leaves m_isPaused alone, so exempt voices can be paused and resumed while the pause-all state
// stays as it is.
void ZaltAudioManager::PauseAllExempt()
{
    for (ZaltAudioVoice* voice : m_exemptAudio)
        voice->Pause(voice->tokenID);
}

void ZaltAudioManager::UnpauseAllExempt()
{
    for (ZaltAudioVoice* voice : m_exemptAudio)
        voice->Unpause(voice->tokenID);
}

void ZaltAudioManager::StopAllSounds(bool clearExempt)
{
    CallRecorder::Record(clearExempt ? "ZaltAudioManager.StopAllSounds clearExempt" : "ZaltAudioManager.StopAllSounds");
    // The call has been recorded by now, but an instance that is not the current service stops
    // nothing.
    if (s_audioManager != this)
        return;
    // Emptied before the walk, so the exemption tests below already see the cleared list.
    if (clearExempt)
        m_exemptAudio.clear();
    // Walked from the back because entries are erased on the way: removing index 4 shifts only
    // later entries, which have been handled, and index 3 is still the right next one.
    for (size_t i = m_activeVoices.size(); i-- > 0;)
    {
        ZaltAudioVoice* voice = m_activeVoices[i];
        if (voice->isDead())
        {
            // Its object went with a scene; the free queue replaces it when it is next taken.
            m_activeVoices.erase(m_activeVoices.begin() + static_cast<std::ptrdiff_t>(i));
            RemoveExempt(voice);
            if (!m_freeVoices.contains(voice))
                m_freeVoices.push_back(voice);
            continue;
        }
        if (!IsExempt(voice))
        {
            voice->AudioSource()->Stop();
            FreeAudioVoice(voice);
        }
        else if (IsInGlobalBank(voice))
        {
            // An exempt voice from the global bank is neither stopped nor stripped of its
            // exemption in this loop; its object is moved under the audio parent, if that still
            // exists.
            if (QuorvEngine::Entity* parent = m_audioParent.get())
                voice->AudioSource()->entity()->transform()->SetParent(parent->transform(), false);
        }
        else
            RemoveExempt(voice);  // a token that still refers to it stops it below
    }
    for (size_t i = m_activeTokens.size(); i-- > 0;)
    {
        // Freeing one token may shrink the list by more than one. With five tokens, if freeing
        // index 4 leaves three, index 3 is past the end and is skipped, and the walk goes on at 2.
        if (i >= m_activeTokens.size())
            continue;
        PlayToken* token = m_activeTokens[i];
        // A token without a voice has no ID to pass on, so it is freed with 0.
        FreeToken(token, token->m_tokenVoice != nullptr ? token->m_tokenVoice->tokenID : 0);
    }
    for (ZaltAudioEmitter* emitter : ZaltAudioEmitter::s_emitters)
    {
        emitter->StopZaltSound(true, -1.0f);
        emitter->ResetEmitter();
    }
    // Without this, the next UpdateListener would retry the waiting emitters and start sounds
    // again right after the stop.
    m_EmitterPriorityList.clear();
    m_blockSoundAlloc = true;
}

void ZaltAudioManager::startAllSounds()
{
    CallRecorder::Record("ZaltAudioManager.startAllSounds");
    m_blockSoundAlloc = false;
}

// --- time ---

void ZaltAudioManager::AdvanceAllSounds(float seconds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.AdvanceAllSounds {}", seconds));
    const int64_t time = Milliseconds(seconds);
    for (ZaltAudioVoice* voice : m_activeVoices)
        voice->AdvancePlayingSound(voice->tokenID, time);
}

void ZaltAudioManager::SetTimeAllSounds(float seconds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.SetTimeAllSounds {}", seconds));
    const int64_t time = Milliseconds(seconds);
    // The exemption is tested by cue name here, not by voice as in the pause and stop walks.
    for (ZaltAudioVoice* voice : m_activeVoices)
        if (!IsExemptCue(voice->cueName()))
            voice->SetTime(voice->tokenID, time);
}

// --- ambience ---

void ZaltAudioManager::RestartEmitters(float seconds)
{
    // A negative time starts from the beginning: -2 becomes 0, while 1.5 becomes 1500
    // milliseconds.
    const int64_t start = Milliseconds(std::max(seconds, 0.0f));
    // A restarted emitter may leave or join nothing, but a copy keeps the walk safe from any that do.
    for (size_t i = 0; i < ZaltAudioEmitter::s_emitters.size(); ++i)
    {
        ZaltAudioEmitter* emitter = ZaltAudioEmitter::s_emitters[i];
        // Emitters played by distance, and those not set to play on start, are left as they are.
        if (emitter->isPlayByDistance() || !emitter->isPlayOnStart())
            continue;
        emitter->StopZaltSound(false, -1.0f);
        emitter->PlayZaltSound(true, DEFAULT_FADE, start);
    }
}

// An entry whose room no longer exists yields null and is passed over. The others are stopped
// first and then played from the given time.
void ZaltAudioManager::RestartRooms(float seconds)
{
    const int64_t start = Milliseconds(std::max(seconds, 0.0f));
    for (size_t i = 0; i < ZaltAudioEmitterRoom::s_playingRooms.size(); ++i)
        if (ZaltAudioEmitterRoom* room = ZaltAudioEmitterRoom::s_playingRooms[i].get())
        {
            room->StopRoom();
            room->PlayRoom(start);
        }
}

void ZaltAudioManager::RestartAmbienceAtTime(float seconds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.RestartAmbienceAtTime {}", seconds));
    RestartEmitters(seconds);
    RestartRooms(seconds);
}

// --- volumes ---

void ZaltAudioManager::SetMasterVolume(float volume)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.masterVolume {}", volume));
    // Stored before the three setters run, since each multiplies by it. Handing them their own
    // stored values re-applies the mix: master 0.5 with music 0.8 sends 0.4, and the music setting
    // stays 0.8.
    m_MasterVol = volume;
    SetMusicVolume(m_musicVol);
    SetVoicesVolume(m_voicesVol);
    SetSFXVolume(m_sfxVol);
}

void ZaltAudioManager::SetMusicVolume(float volume)
{
    m_musicVol = volume;
    QuorvEngine::ZaltAtomExCategory::SetVolume(MUSIC_CATEGORY, m_MasterVol * m_musicVol);
}

void ZaltAudioManager::SetSFXVolume(float volume)
{
    m_sfxVol = volume;
    QuorvEngine::ZaltAtomExCategory::SetVolume(SFX_CATEGORY, m_MasterVol * m_sfxVol);
}

void ZaltAudioManager::SetVoicesVolume(float volume)
{
    m_voicesVol = volume;
    QuorvEngine::ZaltAtomExCategory::SetVolume(VO_CATEGORY, m_MasterVol * m_voicesVol);
    // During a cutscene muteAmbientVO has set this category to zero, so a change of the voices
    // volume must not bring it back. The new level reaches it when the mode changes again.
    if (CurrentMode() != eGameMode::kCutscene)
        QuorvEngine::ZaltAtomExCategory::SetVolume(AMBIENT_VO, m_voicesVol * m_MasterVol);
}

// Registered in SetUpService as a mode-change callback. Outside a cutscene it copies the volume of
// the voice category, which already includes the master volume, so nothing is multiplied here
// again.
void ZaltAudioManager::muteAmbientVO(eGameMode current, eGameMode /*previous*/)
{
    QuorvEngine::ZaltAtomExCategory::SetVolume(
        AMBIENT_VO, current == eGameMode::kCutscene ? 0.0f : QuorvEngine::ZaltAtomExCategory::GetVolume(VO_CATEGORY));
}

// --- game variables and per-cue parameters ---

void ZaltAudioManager::SetZaltGameVariable(std::string_view name, float value, bool random)
{
    QuorvEngine::ZaltAtomGameVariableInfo info;
    for (int32_t i = 0; i < QuorvEngine::ZaltAtomExGameVariables::count(); ++i)
        if (QuorvEngine::ZaltAtomExGameVariables::GetInfoByIndex(i, info) && info.name == name)
            QuorvEngine::ZaltAtomExGameVariables::SetValueByIndex(i, random ? QuorvEngine::Random::value() : value);
}

void ZaltAudioManager::SetZaltGameVariable(int32_t id, float value, bool random)
{
    QuorvEngine::ZaltAtomGameVariableInfo info;
    // The ID is narrowed to 16 bits for the comparison, so 65537 would match variable 1.
    for (int32_t i = 0; i < QuorvEngine::ZaltAtomExGameVariables::count(); ++i)
        if (QuorvEngine::ZaltAtomExGameVariables::GetInfoByIndex(i, info) && info.id == static_cast<uint16_t>(id))
            QuorvEngine::ZaltAtomExGameVariables::SetValueByIndex(i, random ? QuorvEngine::Random::value() : value);
}

void ZaltAudioManager::resetGlobalValues()
{
    for (int32_t i = 0; i < QuorvEngine::ZaltAtomExGameVariables::count(); ++i)
        QuorvEngine::ZaltAtomExGameVariables::SetValueByIndex(i, 0.0f);
}

void ZaltAudioManager::setSoundSonvex(const std::string& cue, const std::string& sheet, const std::string& sonvexName, float value)
{
    if (s_audioManager != this || cue.empty() || sheet.empty())
        return;
    // The lookup also accepts a category in place of a sheet, and may then answer with the "_M"
    // variant. Asking for "Rain" can therefore find "Rain_M", which is why the voices are compared
    // with the found names and not with the arguments.
    CueLookup found = FindCue(cue, sheet);
    if (found.cue == nullptr)
        return;
    for (size_t i = m_activeVoices.size(); i-- > 0;)
    {
        ZaltAudioVoice* voice = m_activeVoices[i];
        if (voice->AudioSource() != nullptr && voice->cueName() == found.cue->name && voice->cueSheet() == *found.sheet)
            voice->setSonvexValue(voice->tokenID, sonvexName, value);
    }
}

void ZaltAudioManager::setCategorySonvex(const std::string& category, const std::string& sonvexName, float value)
{
    if (!sonvexName.empty())
        QuorvEngine::ZaltAtomExCategory::SetSonvexControl(category, sonvexName, value);
}

// Applies to each active voice playing the cue, with the name matched in exact case.
void ZaltAudioManager::setSelectorLabel(const std::string& cue, const std::string& selector, const std::string& label)
{
    for (ZaltAudioVoice* voice : m_activeVoices)
        if (voice->cueName() == cue)
            voice->SetSelectorLabel(selector, label);
}

// Only the first active voice with this cue is changed. An index of -1 names the current block as
// the next one, so the playback is told to stay where it is.
void ZaltAudioManager::SetCueNextBlock(const std::string& cue, int32_t index)
{
    for (ZaltAudioVoice* voice : m_activeVoices)
        if (voice->cueName() == cue)
        {
            if (index == -1)
                voice->playback().SetNextBlockIndex(voice->playback().GetCurrentBlockIndex());
            else
                SetCueNextBlock(voice, index);
            // Comes after the block has been chosen, so the update covers the new choice.
            voice->AudioSource()->player().UpdateAll();
            return;
        }
}

void ZaltAudioManager::SetCueNextBlock(ZaltAudioVoice* voice, int32_t index)
{
    if (voice == nullptr)
        return;
    voice->setBlockIndex(voice->tokenID, index < 0 ? voice->playback().GetCurrentBlockIndex() : index);
}

int32_t ZaltAudioManager::GetNextBlockIndex(const ZaltAudioVoice* voice)
{
    return voice != nullptr ? voice->playback().GetCurrentBlockIndex() : -1;
}

void ZaltAudioManager::SetSoundVolume(PlayToken* token, uint32_t tokenID, float volume)
{
    if (s_audioManager != this || token == nullptr)
        return;
    // Voices are pooled and reused, so an old token ID could lead to a voice that now plays
    // something else. The volume is set only if the voice still carries the caller's ID.
    if (ZaltAudioVoice* voice = token->GetVoice(tokenID); voice != nullptr && voice->tokenID == tokenID)
        voice->SetVolume(tokenID, volume);
}

void ZaltAudioManager::SetSoundVolume(const std::string& cueName, float volume)
{
    if (s_audioManager != this || cueName.empty())
        return;
    // Unlike the selector and block calls, this one ignores case in the cue name.
    for (ZaltAudioVoice* voice : m_activeVoices)
        if (QuorvEngine::EqualsIgnoreCase(voice->cueName(), cueName))
            voice->SetVolume(voice->tokenID, volume);
}

// --- the listener ---

void ZaltAudioManager::registerCharatcerListener(QuorvEngine::Transform* head)
{
    // Null is ignored and keeps the present head; unregisterListenerTransform is the call that
    // clears it.
    if (head != nullptr)
        m_mainCharacterListener = head;
}

void ZaltAudioManager::unregisterListenerTransform()
{
    CallRecorder::Record("ZaltAudioManager.unregisterListenerTransform");
    m_mainCharacterListener = nullptr;
}

// Only the components of stray listeners go: a listener left on a camera must not take the camera
// with it.
void ZaltAudioManager::AttachListener()
{
    if (s_listener)
        return;
    // Strays are destroyed at once and before the new listener is added, since the same search
    // would otherwise find the new one as well.
    if (QuorvEngine::Engine* engine = QuorvEngine::Engine::Current())
        for (QuorvEngine::ZaltAtomListener* stray : engine->FindObjectsOfType<QuorvEngine::ZaltAtomListener>(true))
            QuorvEngine::Engine::DestroyImmediate(stray);
    if (QuorvEngine::Camera* camera = BrimorMainCamera::main())
    {
        auto* listener = camera->entity()->AddComponent<QuorvEngine::ZaltAtomListener>();
        listener->SetEnabled(true);
        s_listener = listener;
    }
    else
        CommonTools::Output::ErrorMsg("There is no camera to attach a ZaltAtomListener to");
    // Made even when no camera was found. s_listener is then still empty, so a later call tries
    // again and replaces this object.
    m_listener3D = std::make_unique<QuorvEngine::ZaltAtomEx3dListener>();
}

void ZaltAudioManager::UpdateListener()
{
    // Without a main camera the listener uses the last stored position and faces along +Z with +Y
    // up.
    QuorvEngine::Vector3 position = m_cameraListenerPosition;
    QuorvEngine::Vector3 front(0, 0, 1);
    QuorvEngine::Vector3 top(0, 1, 0);
    if (QuorvEngine::Camera* camera = BrimorMainCamera::main())
    {
        const QuorvEngine::Transform* view = camera->transform();
        position = view->position();
        QuorvEngine::Transform* head = m_mainCharacterListener.get();
        // Only the position moves to the head; the facing stays the camera's, so left and right
        // still match the view. A missing head leaves the listener at the camera.
        if ((CurrentMode() == eGameMode::kFreeRoam || cameraMode == eCameraMode::Character) && head != nullptr)
            position = head->position();
        front = view->forward();
        top = view->up();
        // Kept for updates that find no camera. A position of (0, 2, 0) looking along +Z with an
        // offset of 3 is stored as (0, 2, 3).
        m_cameraListenerPosition = position + front * m_cameraListenerOffset;
    }
    if (m_listener3D)
    {
        m_listener3D->SetOrientation(front, top);
        m_listener3D->SetPosition(position);
        m_listener3D->Update();
    }
    RetryEmitters();
}

// An emitter leaves the list once PlayZaltSound returns true; otherwise it waits for the next
// update. The index advances only when nothing was erased, because erasing moves the next emitter
// into the same place.
void ZaltAudioManager::RetryEmitters()
{
    for (size_t i = 0; i < m_EmitterPriorityList.size();)
    {
        ZaltAudioEmitter* emitter = m_EmitterPriorityList[i].get();
        // A destroyed emitter has nothing left to replay.
        if (emitter == nullptr || emitter->PlayZaltSound(false, DEFAULT_FADE, 0))
            m_EmitterPriorityList.erase(m_EmitterPriorityList.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}
