/*
 * Runs the pool of voices that sound requests share. Awake makes the first instance the service
 * and fills the free lists with voices and tokens. PlaySound and Play move a voice from the free
 * list to the active one; FreeAudioVoice moves it back, either from the sweep in Update or when a
 * more important request needs a voice. A token is the caller's handle on a voice and works only
 * together with the id that PlaySound returned.
 */
#include "audio/ZaltAudioManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioVoice.h"
#include "game/master/GameModeManager.h"
#include "engine/audio/ZaltAtomEx3dSource.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Engine.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/OmbrelEventManager.h"
#include "ui/hub/BrimorUI.h"

QUORV_REGISTER_TYPE(ZaltAudioManager, "ZaltAudioManager", QuorvEngine::Component)
{
    type.Field("m_useInGamePreview", &ZaltAudioManager::m_useInGamePreview);
    type.Field("m_cameraListenerOffset", &ZaltAudioManager::m_cameraListenerOffset);
}

ZaltAudioManager::ZaltPlayParams::ZaltPlayParams(std::string cue, std::string sheet, QuorvEngine::Ref<QuorvEngine::Entity> follow,
                                                 ePriorityLevel priority, float volume, int32_t loopCount, float pitch, bool spatial,
                                                 std::string sonvexName, float sonvexValue, std::string selector, std::string label,
                                                 const PlotloomData::MonologueClip* clip)
    : ClipName(std::move(cue)),
      cueSheet(std::move(sheet)),
      FollowObject(std::move(follow)),
      Priority(priority),
      VolumeModifier(volume),
      LoopCount(loopCount),
      Pitch(pitch),
      SpatialBlend(spatial),
      SonvexName(std::move(sonvexName)),
      SonvexValue(sonvexValue),
      Selector(std::move(selector)),
      Label(std::move(label)),
      AudioClip(clip)
{
}

ZaltAudioManager::ZaltAudioManager() = default;
// Only settings, camera mode and volumes are copied. The voice and token pools own their objects
// through unique pointers, so a copy starts without them.
ZaltAudioManager::ZaltAudioManager(const ZaltAudioManager& other) : Component(other)
{
    m_useInGamePreview = other.m_useInGamePreview;
    cameraMode = other.cameraMode;
    m_cameraListenerOffset = other.m_cameraListenerOffset;
    m_MasterVol = other.m_MasterVol;
    m_musicVol = other.m_musicVol;
    m_voicesVol = other.m_voicesVol;
    m_sfxVol = other.m_sfxVol;
}
ZaltAudioManager::~ZaltAudioManager() = default;

namespace {

// Awake registers and OnDestroy removes the same pair of service and method.
OmbrelEventManager::EventCallback ExemptionCallback(ZaltAudioManager* service)
{
    return OmbrelEventManager::EventCallback::Of(service, &ZaltAudioManager::AddToExemptionList);
}

}  // namespace

// --- creation and destruction ---

// A second instance stays idle: the first one is the service, for the whole run.
void ZaltAudioManager::Awake()
{
    if (s_audioManager != nullptr)
        return;
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_eventManager)
        master->m_eventManager->RegisterCallback("exemptaudio", ExemptionCallback(this));
    s_audioManager = this;
    m_EmitterPriorityList.reserve(s_maxVoices);
    m_isService = true;
    SetUpService();
    InitDefaults();
    m_activeVoices.reserve(s_maxVoices);
    m_activeTokens.reserve(s_maxVoices);
    m_exemptAudio.reserve(s_maxVoices);
    // The parent node must exist before the loop below, because CreateNewVoice hangs each voice's
    // node under m_audioParent.
    QuorvEngine::Engine* engine = QuorvEngine::Engine::Current();
    QuorvEngine::Entity* parent = QuorvEngine::Entity::Create("ZaltAudioManagerVoices", engine != nullptr ? engine->entryScene() : nullptr);
    m_audioParent = parent;
    if (master != nullptr)
        GameMaster::MoveObjectToEntryScene(parent, false);
    m_voices.reserve(s_maxVoices);
    m_tokenPool.reserve(s_maxVoices);
    for (int32_t i = 0; i < s_maxVoices; ++i)
    {
        m_freeVoices.push_back(CreateNewVoice());
        // m_tokenPool owns the tokens, while m_tokens and m_activeTokens hold bare pointers. A
        // token moves between those two lists without being created or deleted.
        m_tokenPool.push_back(std::unique_ptr<PlayToken>(CreateNewToken()));
        m_tokens.push_back(m_tokenPool.back().get());
    }
}

void ZaltAudioManager::OnDestroy()
{
    // An idle second instance has registered nothing and owns no voices, so it must not tear down
    // what belongs to the service.
    if (!m_isService)
        return;
    StopAllSounds(true);
    // When the whole scene goes, voice objects may be gone before the service: only live ones are
    // handed back.
    if (m_audioParent)
        for (size_t i = m_activeVoices.size(); i-- > 0;)
            if (!m_activeVoices[i]->isDead())
                FreeAudioVoice(m_activeVoices[i]);
    // Both managers may outlive the service, so they must not keep a callback into it.
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_eventManager)
        master->m_eventManager->RemoveCallback("exemptaudio", ExemptionCallback(this));
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->UnregisterOnModeChanged(this, &ZaltAudioManager::muteAmbientVO);
    m_EmitterPriorityList.clear();
    m_listener3D.reset();
    m_registeredSheets.reset();
    for (const auto& voice : m_voices)
        voice->Dispose3DSource();
    // Only the lists are emptied here. m_tokenPool keeps the token objects until the service
    // itself is destroyed, so a token pointer still held by a caller does not dangle before then.
    m_tokens.clear();
    m_freeVoices.clear();
    m_filePaths.reset();
    m_exemptAudio.clear();
    m_activeVoices.clear();
    m_activeTokens.clear();
    m_audioParent = nullptr;
    m_isService = false;
    if (s_audioManager == this)
        s_audioManager = nullptr;
}

void ZaltAudioManager::InitDefaults()
{
    m_defLoop = false;
    m_defPriority = 0;
    m_defVolume = 1.0f;
    m_defPitch = 1.0f;
}

// Creates a voice with its own node and source, stores it in m_voices, which owns it, and returns
// a bare pointer. The voice joins neither the free nor the active list here: Awake queues it,
// while TakeFreeVoice and Update use it in place of a dead one. Its node is left inactive.
ZaltAudioVoice* ZaltAudioManager::CreateNewVoice()
{
    QuorvEngine::Engine* engine = QuorvEngine::Engine::Current();
    QuorvEngine::Entity* object = QuorvEngine::Entity::Create("AudioVoice", engine != nullptr ? engine->entryScene() : nullptr);
    auto* source = object->AddComponent<QuorvEngine::ZaltAtomSource>();
    m_voices.push_back(std::make_unique<ZaltAudioVoice>(source));
    ZaltAudioVoice* voice = m_voices.back().get();
    voice->Init();
    if (GameMaster::Instance() != nullptr)
        GameMaster::MoveObjectToEntryScene(object, false);
    if (QuorvEngine::Entity* parent = m_audioParent.get())
        object->transform()->SetParent(parent->transform(), false);
    object->SetActive(false);
    return voice;
}

ZaltAudioManager::PlayToken* ZaltAudioManager::CreateNewToken() { return new PlayToken(); }

// The replacement takes the dead voice's place in whichever list held it. Tokens still pointing at
// the dead voice lose it first, so nothing refers to it once it is gone.
void ZaltAudioManager::ReplaceVoice(ZaltAudioVoice* dead, ZaltAudioVoice* fresh)
{
    // Runs from the back, so erasing an entry does not shift those still to be visited.
    for (size_t i = m_activeTokens.size(); i-- > 0;)
        if (m_activeTokens[i]->m_tokenVoice == dead)
        {
            PlayToken* token = m_activeTokens[i];
            token->SetVoice(nullptr, 0);
            m_activeTokens.erase(m_activeTokens.begin() + static_cast<std::ptrdiff_t>(i));
            m_tokens.push_back(token);
        }
    // This changes nothing for a dead voice that came from the free list: TakeFreeVoice has
    // already taken it off and uses the replacement itself.
    std::replace(m_activeVoices.begin(), m_activeVoices.end(), dead, fresh);
    std::erase(m_exemptAudio, dead);
    // Erasing the owner destroys the dead voice, so it comes after the tokens, the active list and
    // the exemptions have let go of it. Callers must not touch the old pointer afterwards.
    auto owner = std::find_if(m_voices.begin(), m_voices.end(), [dead](const auto& voice) { return voice.get() == dead; });
    if (owner != m_voices.end())
        m_voices.erase(owner);
}

ZaltAudioVoice* ZaltAudioManager::TakeFreeVoice()
{
    // The free list must not be empty here. Voices are queued at the back and taken from the
    // front, so the one that has been free longest goes first.
    ZaltAudioVoice* voice = m_freeVoices.front();
    m_freeVoices.pop_front();
    if (voice->isDead())
    {
        ZaltAudioVoice* fresh = CreateNewVoice();
        ReplaceVoice(voice, fresh);
        voice = fresh;
    }
    return voice;
}

// --- play tokens and voices ---

ZaltAudioVoice* ZaltAudioManager::PlayToken::GetVoice(uint32_t tokenID) const
{
    // Tokens are used again, so the id must equal the one the token carries now: a caller that
    // kept id 12 gets null once the token carries 13.
    return m_tokenVoice != nullptr && !m_tokenVoice->isDead() && tokenID == m_playTokenID ? m_tokenVoice : nullptr;
}

QuorvEngine::ZaltAtomSource* ZaltAudioManager::PlayToken::getSource(uint32_t tokenID) const
{
    ZaltAudioVoice* voice = GetVoice(tokenID);
    return voice != nullptr ? voice->AudioSource() : nullptr;
}

namespace {

// The token's voice lives and still carries the caller's id.
bool HoldsLiveVoice(const ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    // The id is compared with the voice's own, not with the one kept in the token as GetVoice
    // does.
    return token != nullptr && token->m_tokenVoice != nullptr && !token->m_tokenVoice->isDead() &&
           tokenID == token->m_tokenVoice->tokenID;
}

}  // namespace

bool ZaltAudioManager::IsExemptCue(std::string_view id)
{
    return std::find(std::begin(c_playExemptCues), std::end(c_playExemptCues), id) != std::end(c_playExemptCues);
}

bool ZaltAudioManager::IsExempt(const ZaltAudioVoice* voice) const
{
    return std::find(m_exemptAudio.begin(), m_exemptAudio.end(), voice) != m_exemptAudio.end();
}

void ZaltAudioManager::RemoveExempt(const ZaltAudioVoice* voice) { std::erase(m_exemptAudio, voice); }

bool ZaltAudioManager::IsInGlobalBank(const ZaltAudioVoice* cue) const
{
    if (cue == nullptr)
        return false;
    // Only the cue name is looked up, under these two sheets; the sheet the voice was started with
    // plays no part.
    return FindCue(cue->cueName(), GLOBAL_AUDIO).cue != nullptr || FindCue(cue->cueName(), E1_POSTER_VO).cue != nullptr;
}

ZaltAudioVoice* ZaltAudioManager::setValues(uint32_t token, const ZaltPlayParams& perams, ZaltAudioVoice* voice)
{
    voice->setNewValues(token, perams);
    return voice;
}

// On success the token points at a pooled token bound to the chosen voice, and the result is the
// id that later calls must pass with it. A request turned down before a voice is taken returns 0.
uint32_t ZaltAudioManager::PlaySound(ZaltPlayParams playParams, PlayToken*& token, uint32_t tokenID, int64_t time, float fadeTime,
                                     bool isExempt)
{
    // A sound still held through this token is released first, so a token stands for one sound at
    // a time.
    if (HoldsLiveVoice(token, tokenID))
        FreeToken(token, tokenID);
    if (s_audioManager != this)
    {
        token = nullptr;
        return 0;
    }
    if (m_freeVoices.empty())
    {
        token = nullptr;
        if (!FreeLowerPriorityVoice(playParams))
            return 0;
    }
    // While allocation is blocked, the cues in c_playExemptCues still pass; Play makes no such
    // exception.
    if (m_blockSoundAlloc && !IsExemptCue(playParams.ClipName))
        return 0;
    CueLookup found = FindCue(playParams.ClipName, playParams.cueSheet);
    // An unknown cue or an empty token list ends the call before a token or voice is taken, so
    // neither has to be given back.
    if (found.cue == nullptr || m_tokens.empty())
        return 0;
    token = m_tokens.front();
    m_tokens.pop_front();
    ZaltAudioVoice* voice = TakeFreeVoice();
    // The loaded names replace the requested ones, and the pause check and the call record below
    // use them too.
    playParams.ClipName = found.cue->name;
    playParams.cueSheet = *found.sheet;
    setValues(voice->tokenID, playParams, voice);
    if (!voice->isDead())
        voice->SetTime(voice->tokenID, time < 0 ? 0 : time);
    uint32_t id = voice->Play(voice->tokenID, fadeTime);
    if (isExempt)
        m_exemptAudio.push_back(voice);
    // The id comes from Play, so the token can be bound only after it.
    token->SetVoice(voice, id);
    m_activeTokens.push_back(token);
    m_activeVoices.push_back(voice);
    // The subtitle gets the token and its id, so it has to wait until the token is bound. Requests
    // without an audio clip show none.
    if (playParams.AudioClip != nullptr)
        if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
            master->m_brimorUI->SetSubtitle(token, id);
    GameMaster* master = GameMaster::Instance();
    bool loading = master != nullptr && master->m_levelManager && master->m_levelManager->LoadInProgress();
    // The setting pauses each new sound, a level load only the cues in c_playExemptCues. The voice
    // is started first and then paused under its new id, so the caller can resume it with
    // UnpauseSound.
    if (m_PauseNewlyPlayedSounds || (loading && IsExemptCue(playParams.ClipName)))
        voice->Pause(id);
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.PlaySound {} {} {} {} {}", playParams.ClipName, playParams.cueSheet,
                                         time < 0 ? 0 : time, fadeTime, isExempt));
    return id;
}

// Plays without a token: the caller gets no handle back, though StopSound can still reach the
// sound by its cue name.
void ZaltAudioManager::Play(const ZaltPlayParams& playParams, int64_t time, float fadeTime, bool unloadExemption)
{
    // Recorded before the checks, so a refused request appears in the record too; PlaySound
    // records only what it has started.
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.Play {} {} {} {} {}", playParams.ClipName, playParams.cueSheet,
                                         time < 0 ? 0 : time, fadeTime, unloadExemption));
    if (m_blockSoundAlloc || s_audioManager != this)
        return;
    // The voice looks the cue up again and takes the loaded names, so the request is only read.
    CueLookup found = FindCue(playParams.ClipName, playParams.cueSheet);
    if (found.cue == nullptr)
        return;
    if (m_freeVoices.empty() && !FreeLowerPriorityVoice(playParams))
        return;
    ZaltAudioVoice* voice = TakeFreeVoice();
    setValues(voice->tokenID, playParams, voice);
    voice->SetTime(voice->tokenID, time < 0 ? 0 : time);
    uint32_t id = voice->Play(voice->tokenID, fadeTime);
    m_activeVoices.push_back(voice);
    if (unloadExemption)
        m_exemptAudio.push_back(voice);
    if (m_PauseNewlyPlayedSounds)
        voice->Pause(id);
}

// Stops the token's voice, unless that is an exempt one with a cue in the global sheets, returns
// the token to the free list and clears the caller's pointer. If the voice lives and the id is not
// its own, nothing changes, so an outdated handle can't stop a newer sound.
void ZaltAudioManager::FreeToken(PlayToken*& tkn, uint32_t token)
{
    ZaltAudioManager* service = s_audioManager;
    if (service == nullptr || tkn == nullptr)
        return;
    ZaltAudioVoice* voice = tkn->m_tokenVoice;
    bool lives = voice != nullptr && !voice->isDead();
    if (lives && token != voice->tokenID)
        return;
    auto active = std::find(service->m_activeTokens.begin(), service->m_activeTokens.end(), tkn);
    // Only a token found among the active ones is queued as free. One that has already been
    // returned would otherwise stand in the list twice and go to two requests.
    if (active != service->m_activeTokens.end())
    {
        if (lives && voice->tokenID != 0 && !(service->IsExempt(voice) && service->IsInGlobalBank(voice)))
        {
            service->RemoveExempt(voice);
            if (token == voice->tokenID)
                voice->Manager_Stop(-1.0f);
        }
        service->m_activeTokens.erase(active);
        service->m_tokens.push_back(tkn);
    }
    tkn->SetVoice(nullptr, 0);
    tkn = nullptr;
}

// An outdated or null handle is ignored here, as in PauseSound and UnpauseSound, and the caller's
// pointer then stays as it was.
void ZaltAudioManager::KillSound(PlayToken*& token, uint32_t tokenID)
{
    if (HoldsLiveVoice(token, tokenID))
        FreeToken(token, tokenID);
}

void ZaltAudioManager::PauseSound(PlayToken*& token, uint32_t tokenID)
{
    if (HoldsLiveVoice(token, tokenID))
        token->m_tokenVoice->Pause(tokenID);
}

void ZaltAudioManager::UnpauseSound(PlayToken*& token, uint32_t tokenID)
{
    if (HoldsLiveVoice(token, tokenID))
        token->m_tokenVoice->Unpause(tokenID);
}

bool ZaltAudioManager::isSoundPlaying(const ZaltPlayParams& perams) const
{
    // A voice that is fading out no longer counts, so a cue may be reported as not playing while
    // its end can still be heard. The sheet is not compared.
    for (const ZaltAudioVoice* voice : m_activeVoices)
        if (voice->cueName() == perams.ClipName && !voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping))
            return true;
    return false;
}

// An emitter whose voice is taken goes silent at once and is replayed from the retry list.
bool ZaltAudioManager::FreeLowerPriorityVoice(const ZaltPlayParams& perams)
{
    // A higher number means less important. The search starts at Low and ends just before the
    // request's own level, so a voice of equal or greater importance is not taken; a request at
    // Low finds none. Within a level the voice that became active first goes.
    for (int32_t level = static_cast<int32_t>(ePriorityLevel::Low); level > static_cast<int32_t>(perams.Priority); --level)
        for (ZaltAudioVoice* voice : m_activeVoices)
            if (static_cast<int32_t>(voice->priority()) == level)
            {
                for (ZaltAudioEmitter* emitter : ZaltAudioEmitter::s_emitters)
                    if (emitter->contains(voice))
                    {
                        m_EmitterPriorityList.emplace_back(emitter);
                        emitter->StopZaltSound(false, -1.0f);
                        break;
                    }
                // Stopping the emitter only released its token: the voice is still active.
                FreeAudioVoice(voice);
                // FreeAudioVoice may have erased an entry of m_activeVoices, so the loop over that
                // list must not go on.
                return true;
            }
    return false;
}

// Hands a voice back: stops its source, resets it, moves it from the active to the free list,
// parks its node and releases its token. An exempt voice with a cue in the global sheets is passed
// over: only its node returns under the voices' parent, and it stays active with its token.
void ZaltAudioManager::FreeAudioVoice(ZaltAudioVoice* audio)
{
    if (audio == nullptr)
    {
        CommonTools::Output::WarningMsg("tried to free a null voice");
        return;
    }
    QuorvEngine::Entity* parent = m_audioParent.get();
    if (IsExempt(audio))
    {
        if (IsInGlobalBank(audio))
        {
            if (QuorvEngine::ZaltAtomSource* source = audio->AudioSource(); source != nullptr && parent != nullptr)
                source->entity()->transform()->SetParent(parent->transform(), false);
            return;
        }
        RemoveExempt(audio);
    }
    if (QuorvEngine::ZaltAtomSource* source = audio->AudioSource())
    {
        if (source->IsPaused())
            source->Pause(false);
        // A taken voice is hidden at once; it must not sound on under the voices' parent.
        source->Stop();
    }
    audio->Init();
    auto active = std::find(m_activeVoices.begin(), m_activeVoices.end(), audio);
    if (active == m_activeVoices.end())
        CommonTools::Output::ErrorMsg("Tried to remove a non active voice: ZaltAudioManager.FreeAudioVoice");
    else
        m_activeVoices.erase(active);
    // A voice that was not active may already be queued; queueing it twice would hand it to two
    // requests.
    if (!m_freeVoices.contains(audio))
        m_freeVoices.push_back(audio);
    PlayToken* found = nullptr;
    // Looks for the token bound to this voice and, on the way, returns tokens whose voice is
    // missing or dead to the free list.
    for (size_t i = m_activeTokens.size(); i-- > 0;)
    {
        PlayToken* token = m_activeTokens[i];
        if (token->m_tokenVoice == nullptr || token->m_tokenVoice->isDead())
        {
            token->SetVoice(nullptr, 0);
            m_activeTokens.erase(m_activeTokens.begin() + static_cast<std::ptrdiff_t>(i));
            m_tokens.push_back(token);
        }
        else if (token->m_tokenVoice == audio)
        {
            found = token;
            break;
        }
    }
    QuorvEngine::ZaltAtomSource* source = audio->AudioSource();
    if (source == nullptr || parent == nullptr)
    {
        CommonTools::Output::ErrorMsg(
            "This should never happen - ZaltAudioManager failed to move transform or was invalid. FreeAudioVoice(PlayToken audio)");
        return;
    }
    source->entity()->transform()->SetParent(parent->transform(), false);
    source->entity()->SetActive(false);
    // Init has run since the play, so the voice's present id is passed; FreeToken would refuse any
    // other.
    if (found != nullptr)
        FreeToken(found, audio->tokenID);
}

void ZaltAudioManager::ReleaseTokenOf(const ZaltAudioVoice* voice)
{
    for (size_t t = m_activeTokens.size(); t-- > 0;)
        if (m_activeTokens[t]->m_tokenVoice == voice)
        {
            // FreeToken clears the pointer it is given and erases the list entry, so it gets a
            // local copy. Passing the entry itself would clear whichever token had moved into its
            // place.
            PlayToken* token = m_activeTokens[t];
            FreeToken(token, voice->tokenID);
            return;
        }
}

void ZaltAudioManager::StopSound(const std::string& cueName, float fadeTime)
{
    if (s_audioManager != this)
        return;
    for (size_t i = m_activeVoices.size(); i-- > 0;)
    {
        ZaltAudioVoice* voice = m_activeVoices[i];
        if (voice->cueName() != cueName)
            continue;
        if (IsExempt(voice))
        {
            // The exemption has to go first, because FreeToken would let an exempt voice with a
            // cue in the global sheets play on.
            RemoveExempt(voice);
            bool held = std::any_of(m_activeTokens.begin(), m_activeTokens.end(),
                                    [voice](const PlayToken* token) { return token->m_tokenVoice == voice; });
            if (held)
            {
                ReleaseTokenOf(voice);
                return;
            }
            continue;
        }
        voice->Manager_Stop(fadeTime);
    }
}

void ZaltAudioManager::AddToExemptionList(const std::string& perams)
{
    // Counts the words and accepts the text only if there is one: "Rain" passes, "Rain Wind" does
    // not. The loop also runs when start equals the size, so "Rain " counts as two words, the
    // second one empty.
    std::string_view word;
    size_t parts = 0;
    size_t start = 0;
    while (start <= perams.size())
    {
        size_t end = perams.find(' ', start);
        if (end == std::string::npos)
            end = perams.size();
        ++parts;
        word = std::string_view(perams).substr(start, end - start);
        start = end + 1;
    }
    if (parts != 1)
        return;
    std::string wanted = QuorvEngine::ToLowerInvariant(word);
    // Marks voices that are active now, whatever the case of their cue name. A voice that starts
    // the same cue later is not exempt through this event.
    for (ZaltAudioVoice* voice : m_activeVoices)
        if (QuorvEngine::ToLowerInvariant(voice->cueName()) == wanted && !IsExempt(voice))
            m_exemptAudio.push_back(voice);
}

// The voice sweep, then the listener and the emitter retries; replacing a dead voice ends the step
// for the frame.
void ZaltAudioManager::Update()
{
    if (s_audioManager != this)
        return;
    // Runs from the back because FreeAudioVoice may erase the entry being visited.
    for (size_t i = m_activeVoices.size(); i-- > 0;)
    {
        ZaltAudioVoice* voice = m_activeVoices[i];
        if (voice->isDead())
        {
            ZaltAudioVoice* fresh = CreateNewVoice();
            ReplaceVoice(voice, fresh);
            // The replacement now stands in the dead voice's place in the active list, so it can
            // be freed from there like any other voice and queued for the next request.
            FreeAudioVoice(fresh);
            return;
        }
        // A voice that is done still gets its frame step while m_isActive is set, and is freed in
        // a later frame.
        if (!ZaltAudioVoice::isDonePlaying(voice) || voice->m_isActive)
            voice->Frame();
        else
        {
            // Without this, FreeAudioVoice would keep a finished exempt voice with a cue in the
            // global sheets in the active list.
            RemoveExempt(voice);
            FreeAudioVoice(voice);
        }
    }
    // Comes after the sweep, when voices that finished in this frame are free again for the
    // retries.
    UpdateListener();
}
