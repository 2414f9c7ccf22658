/*
 * Drives one pooled playback source through a small state machine. setNewValues loads a cue and
 * its settings, Play starts it silent, and Frame then raises the volume, counts repeats and
 * carries out stops. Stop and Manager_Stop therefore only mark the voice, and the sound ends in a
 * later Frame. Callers identify themselves by a token that Play replaces on each start, so a stale
 * holder cannot steer a voice that has been handed on. The voice owns its 3D source, while the
 * player merely points to it.
 */
#include "audio/ZaltAudioVoice.h"

#include "engine/audio/ZaltAtomEx3dSource.h"
#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/output/Output.h"

using QuorvEngine::ZaltAtomSource;

namespace {

// cueName() and cueSheet() return references, so a voice without a source needs a string that
// outlives the call.
const std::string c_noName;

// Room made in each voice for the cue and sheet names and the cue's lists it copies when it plays.
constexpr size_t c_nameRoom = 64;
constexpr size_t c_listRoom = 8;

// The middleware's priorities count the other way: a higher number wins.
int32_t MiddlewarePriority(ZaltAudioManager::ePriorityLevel level)
{
    switch (level)
    {
        case ZaltAudioManager::ePriorityLevel::High: return 2;
        case ZaltAudioManager::ePriorityLevel::Medium: return 1;
        // Leaves the switch instead of returning, so Low shares the 0 below with any value not
        // listed here.
        case ZaltAudioManager::ePriorityLevel::Low: break;
    }
    return 0;
}

}  // namespace

ZaltAudioVoice::ZaltAudioVoice(ZaltAtomSource* source) : m_source(source) { newToken(); }

ZaltAudioVoice::~ZaltAudioVoice() { Dispose3DSource(); }

bool ZaltAudioVoice::isDonePlaying(ZaltAudioVoice* voice)
{
    // A missing voice or source counts as done, so callers need no null check of their own.
    if (voice == nullptr)
        return true;
    ZaltAtomSource* source = voice->AudioSource();
    if (source == nullptr)
        return true;
    if (source->status() == ZaltAtomSource::Status::Prep || source->status() == ZaltAtomSource::Status::Playing)
        return false;
    // The query changes state: a voice found finished is marked as stopping, so that the next
    // Frame runs FadeOut and, through it, the cleanup in FinishStop.
    voice->m_state = ePlayStatus::kStopping;
    return true;
}

void ZaltAudioVoice::Init()
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr)
        return;
    // Created on the first Init and reused afterwards, so taking the voice from the pool again
    // allocates no new 3D source.
    if (m_source3D == nullptr)
        m_source3D = std::make_unique<QuorvEngine::ZaltAtomEx3dSource>();
    source->player().Set3dSource(m_source3D.get());
    // The manager's defaults apply when it exists; the fixed fallbacks let a voice be set up
    // before or without one.
    const ZaltAudioManager* service = ZaltAudioManager::s_audioManager;
    source->loop = service != nullptr ? service->DefLoop() : false;
    source->player().SetCuePriority(service != nullptr ? service->DefPriority() : 0);
    source->volume = service != nullptr ? service->DefVolume() : 1.0f;
    source->pitch = service != nullptr ? service->DefPitch() : 1.0f;
    source->cueName.clear();
    // The pool hands its voices out in turn, each to any cue: room for the names a voice takes on from
    // one cue to the next is made once here, so that a footstep played by a voice that last held a
    // short name takes nothing from the heap.
    source->cueName.reserve(c_nameRoom);
    source->cueSheet.reserve(c_nameRoom);
    m_cueInfo.name.reserve(c_nameRoom);
    m_cueInfo.blockLengths.reserve(c_listRoom);
    m_cueInfo.sonvexes.reserve(c_listRoom);
    source->player().ReserveSelectorLabels(c_listRoom);
    source->player().SetVoiceControlMethod(QuorvEngine::ZaltAtomVoiceControlMethod::kPreferFirst);
    LoopCount = 0;
    m_lastVoiceTime = 0;
    m_state = ePlayStatus::kWaiting;
    m_currFadeVol = 1.0f;
    m_desiredNewVolume = 1.0f;
    // newToken never yields 0, so every token given out before this point stops matching.
    tokenID = 0;
    Selector.clear();
    Label.clear();
    // -1 means that no block change is pending; SetTime then asks the playback for its current
    // block.
    nextBlockIndex = -1;
    m_priority = ZaltAudioManager::ePriorityLevel::Low;
    audioClip = nullptr;
}

uint32_t ZaltAudioVoice::newToken()
{
    // The counter is shared by all voices, so two voices do not get the same token until it wraps.
    // On a wrap to 0 it moves on to 1, because 0 is kept for "no token".
    ++s_instanceToken;
    if (s_instanceToken == 0)
        s_instanceToken = 1;
    tokenID = s_instanceToken;
    return tokenID;
}

// Returns 0 on a token mismatch. Otherwise the token passed in is used up, and the caller must
// keep the returned one for later calls such as Stop or SetVolume.
uint32_t ZaltAudioVoice::Play(uint32_t user, float fadeTime)
{
    if (user != tokenID)
    {
        tokenID = 0;
        return 0;
    }
    internalPlay(fadeTime);
    return newToken();
}

// Starts the source without issuing a token, which lets SetTime restart the cue while the caller's
// token stays valid.
void ZaltAudioVoice::internalPlay(float fadeTime)
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr)
        return;
    // Any nonzero count turns looping on. A negative one is never counted down by CountLoops, so
    // the cue repeats until it is stopped.
    source->loop = LoopCount != 0;
    // The sound begins silent and Frame brings it up to m_desiredNewVolume; without Frame calls it
    // would stay silent.
    source->volume = 0.0f;
    m_fade = 0.0f;
    m_divisor = fadeTime;
    m_playback = source->Play();
    m_isActive = true;
    m_cueInfo = ZaltAudioManager::GetCueInfo(source->cueSheet, source->cueName);
    m_info3d = m_cueInfo.pos3dInfo;
    // A positive fade time goes straight to kPlaying, where FadeIn works by elapsed time. Zero or
    // less goes through kStarting, where StartRamp works by frame count.
    m_state = fadeTime > 0.0f ? ePlayStatus::kPlaying : ePlayStatus::kStarting;
    source->player().UpdateAll();
}

void ZaltAudioVoice::Stop(uint32_t id, float fadeTime)
{
    if (id != tokenID)
        return;
    m_state = ePlayStatus::kStopping;
    m_fade = fadeTime;
    m_divisor = fadeTime;
}

// Takes no token, so the stop applies whoever holds the voice. A negative fadeTime selects the
// per-frame kill in FadeOut, and 0 ends the sound on the next Frame.
void ZaltAudioVoice::Manager_Stop(float fadeTime)
{
    m_state = ePlayStatus::kStopping;
    if (AudioSource() == nullptr)
        return;
    m_fade = fadeTime;
    m_divisor = fadeTime;
}

void ZaltAudioVoice::Pause(uint32_t token)
{
    ZaltAtomSource* source = AudioSource();
    // A stopping voice is not paused: Frame fades only in kStopping, so a change to kPaused would
    // leave the stop unfinished.
    if (source == nullptr || token != tokenID || m_state == ePlayStatus::kStopping)
        return;
    source->Pause(true);
    m_state = ePlayStatus::kPaused;
}

void ZaltAudioVoice::Unpause(uint32_t token)
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr || token != tokenID)
        return;
    if (source->IsPaused())
        source->Pause(false);
    // A stop already under way keeps its state, so resuming the source does not cancel the
    // fade-out.
    if (m_state != ePlayStatus::kStopping)
        m_state = ePlayStatus::kPlaying;
}

bool ZaltAudioVoice::isPaused() const
{
    const ZaltAtomSource* source = AudioSource();
    return source != nullptr && source->IsPaused();
}

void ZaltAudioVoice::setNewValues(uint32_t ID, const ZaltAudioManager::ZaltPlayParams& perams)
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr)
        return;
    ZaltAudioManager* service = ZaltAudioManager::s_audioManager;
    if (ID == tokenID && service != nullptr)
    {
        // A voice of a playing story event is refreshed every tick: the lookup hands out the loaded
        // names, and assigning them over equal ones costs nothing.
        ZaltAudioManager::CueLookup found = service->FindCue(perams.ClipName, perams.cueSheet);
        // An unknown cue only logs a warning; the voice keeps the cue and settings it had.
        if (found.cue == nullptr)
            CommonTools::Output::WarningMsg("setValues(zaltPlayerPerams t) with " + perams.cueSheet + " and " + perams.ClipName +
                                            " Cuesheet does not exist: Check Banks");
        else
        {
            audioClip = perams.AudioClip;
            m_cueInfo = ZaltAudioManager::GetCueInfo(*found.sheet, found.cue->name);
            source->entity()->SetActive(true);
            source->loop = false;
            source->cueName = found.cue->name;
            source->cueSheet = *found.sheet;
            source->volume = perams.VolumeModifier;
            // The ramps and fades scale towards this value, since internalPlay sets the source's
            // own volume back to 0.
            m_desiredNewVolume = perams.VolumeModifier;
            source->pitch = perams.Pitch;
            if (QuorvEngine::Entity* follow = perams.FollowObject.get())
                source->entity()->transform()->SetParent(follow->transform());
            m_priority = perams.Priority;
            source->player().SetCuePriority(MiddlewarePriority(m_priority));
            source->player().SetVoicePriority(MiddlewarePriority(m_priority));
            // Done after the parenting above, so the source sits exactly on the followed object.
            source->entity()->transform()->SetLocalPosition(QuorvEngine::Vector3(0, 0, 0));
            // Both conditions must hold: a cue whose maximum attenuation distance is 0 plays
            // without 3D positioning even if SpatialBlend is set.
            source->use3dPositioning = m_cueInfo.pos3dInfo.maxAttenuationDistance != 0.0f && perams.SpatialBlend;
            // Only a name listed in the cue's own info is applied; another name is skipped without
            // a message.
            if (!perams.SonvexName.empty())
                for (const QuorvEngine::ZaltAtomSonvexInfo& usable : m_cueInfo.sonvexes)
                    if (usable.name == perams.SonvexName)
                    {
                        source->player().SetSonvexControl(usable.name, perams.SonvexValue);
                        break;
                    }
            if (!perams.Selector.empty() && !perams.Label.empty())
                SetSelectorLabel(perams.Selector, perams.Label);
            LoopCount = perams.LoopCount;
        }
    }
    source->player().UpdateAll();
}

// Seeks by stopping the source and starting it again at the new time. Negative times are ignored.
void ZaltAudioVoice::SetTime(uint32_t token, int64_t time)
{
    ZaltAtomSource* source = AudioSource();
    if (token != tokenID || source == nullptr || time < 0)
        return;
    if (isDonePlaying(this) || m_state != ePlayStatus::kPlaying)
    {
        // Nothing is running that could be moved, so the time is kept for the next start.
        source->startTime = time;
        return;
    }
    // A negative length sets no upper limit. Otherwise the time must lie below it: with a length
    // of 4000, 3999 restarts the cue and 4000 goes to the stop branch.
    if (m_cueInfo.length < 0 || time < m_cueInfo.length)
    {
        // Read before Stop, while the playback can still report its block. A pending change wins:
        // if block 3 was requested while 1 plays, the restart begins in 3.
        int32_t index = nextBlockIndex > 0 ? nextBlockIndex : m_playback.GetCurrentBlockIndex();
        source->Stop();
        if (index >= 0)
            source->player().SetFirstBlockIndex(index);
        source->startTime = time;
        SetSelectorLabel(Selector, Label);
        internalPlay(ZaltAudioManager::DEFAULT_FADE);
    }
    else if (!ZaltAudioManager::IsExemptCue(source->cueName))
        Manager_Stop(-1.0f);
}

void ZaltAudioVoice::AdvancePlayingSound(uint32_t token, int64_t time)
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr || token != tokenID || isDonePlaying(this) || m_state != ePlayStatus::kPlaying)
        return;
    // The step is relative and may be negative. At 1500, a step of -2000 gives -500, which SetTime
    // ignores; at 3500 of 4000, a step of 600 gives 4100 and stops the voice.
    int64_t target = source->time() + time;
    if (m_cueInfo.length < 0 || target < m_cueInfo.length)
        SetTime(token, target);
    else
        Manager_Stop(-1.0f);
}

void ZaltAudioVoice::SetVolume(uint32_t token, float vol)
{
    ZaltAtomSource* source = AudioSource();
    if (token != tokenID || source == nullptr)
        return;
    m_currFadeVol = vol;
    source->volume = vol;
    m_desiredNewVolume = vol;
    source->player().Update(m_playback);
}

void ZaltAudioVoice::SetPitch(uint32_t token, float pitch)
{
    if (ZaltAtomSource* source = AudioSource(); source != nullptr && token == tokenID)
        source->pitch = pitch;
}

// Unlike SetPitch, this checks no token.
void ZaltAudioVoice::SetPan(float pan)
{
    if (ZaltAtomSource* source = AudioSource())
        source->pan3dAngle = pan;
}

void ZaltAudioVoice::setSonvexValue(uint32_t ID, std::string_view sonvexName, float sonvexValue)
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr || ID != tokenID || sonvexName.empty() || source->cueSheet.empty())
        return;
    for (const QuorvEngine::ZaltAtomSonvexInfo& usable : m_cueInfo.sonvexes)
        if (usable.name == sonvexName)
            source->player().SetSonvexControl(usable.name, sonvexValue);
    source->player().UpdateAll();
}

float ZaltAudioVoice::GetSonvexControl(std::string_view name) const
{
    const ZaltAtomSource* source = AudioSource();
    return source != nullptr ? source->player().GetSonvexControl(name) : 0.0f;
}

void ZaltAudioVoice::SetSelectorLabel(const std::string& selector, const std::string& label)
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr || selector.empty() || label.empty())
        return;
    source->player().SetSelectorLabel(selector, label);
    // SetTime passes the stored members back in; the address tests skip copying a string onto
    // itself.
    if (&selector != &Selector)
        Selector = selector;
    if (&label != &Label)
        Label = label;
    source->player().UpdateAll();
}

void ZaltAudioVoice::setBlockIndex(uint32_t token, int32_t index)
{
    // A negative current index means the playback is in no block, so there is nothing to switch
    // from.
    if (token != tokenID || m_playback.GetCurrentBlockIndex() < 0)
        return;
    m_playback.SetNextBlockIndex(index);
    // Remembered so that a later SetTime restarts in the requested block.
    nextBlockIndex = index;
}

const std::string& ZaltAudioVoice::cueName() const
{
    const ZaltAtomSource* source = AudioSource();
    return source != nullptr ? source->cueName : c_noName;
}

const std::string& ZaltAudioVoice::cueSheet() const
{
    const ZaltAtomSource* source = AudioSource();
    return source != nullptr ? source->cueSheet : c_noName;
}

int64_t ZaltAudioVoice::startTime() const
{
    const ZaltAtomSource* source = AudioSource();
    return source != nullptr ? source->startTime : 0;
}

float ZaltAudioVoice::volume() const
{
    const ZaltAtomSource* source = AudioSource();
    return source != nullptr ? source->volume : 0.0f;
}

// Waiting and paused voices do nothing here, so a fade stands still during a pause and goes on
// from the same point.
void ZaltAudioVoice::Frame()
{
    switch (m_state)
    {
        case ePlayStatus::kStarting: StartRamp(); break;
        case ePlayStatus::kPlaying:
            CountLoops();
            FadeIn();
            break;
        case ePlayStatus::kStopping:
            CountLoops();
            FadeOut();
            break;
        case ePlayStatus::kWaiting:
        case ePlayStatus::kPaused: break;
    }
}

void ZaltAudioVoice::StartRamp()
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr)
        return;
    // The ramp takes m_Frame equal steps. If m_Frame were 4 and the wanted volume 1.0, the frames
    // would give 0.25, 0.5, 0.75 and 1.0.
    float step = m_desiredNewVolume / static_cast<float>(m_Frame);
    if (m_desiredNewVolume <= source->volume + step)
    {
        source->volume = m_desiredNewVolume;
        m_state = ePlayStatus::kPlaying;
    }
    else
        source->volume += step;
    source->player().UpdateAll();
}

// A wrap of the playback time is one pass done; the last repeat switches the loop off so that the
// running pass ends the cue.
void ZaltAudioVoice::CountLoops()
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr || LoopCount <= 0)
        return;
    int64_t now = source->time();
    // With LoopCount 2, the first wrap leaves 1 and the second leaves 0 and ends looping, so the
    // cue is heard three times.
    if (now < m_lastVoiceTime && --LoopCount == 0)
        source->loop = false;
    m_lastVoiceTime = now;
}

void ZaltAudioVoice::FadeIn()
{
    ZaltAtomSource* source = AudioSource();
    // A divisor of 0 marks a finished fade, or a start without one, and also guards the division
    // below.
    if (source == nullptr || m_divisor <= 0.0f)
        return;
    m_fade += QuorvEngine::Time::unscaledDeltaTime();
    // Half a second into a two-second fade this is 0.25, so the source plays at a quarter of the
    // wanted volume.
    m_currFadeVol = m_fade / m_divisor;
    if (m_currFadeVol >= 1.0f)
    {
        m_currFadeVol = 1.0f;
        m_fade = m_divisor = 0.0f;
        source->volume = m_desiredNewVolume;
    }
    else
        source->volume = m_currFadeVol * m_desiredNewVolume;
}

void ZaltAudioVoice::FadeOut()
{
    ZaltAtomSource* source = AudioSource();
    if (source == nullptr)
        return;
    // The kill branch leaves m_fade untouched, so it stays negative and the same branch is taken
    // on each frame until the volume runs out.
    bool kill = m_fade < 0.0f;
    if (kill)
        m_currFadeVol -= AMT_FADE_PER_FRAME_FOR_KILL;
    else
    {
        m_fade -= QuorvEngine::Time::unscaledDeltaTime();
        // m_fade counts down from the fade time: 0.1 seconds into a 0.5 second fade leaves 0.4, a
        // factor of 0.8. A zero fade time gives -1 instead of dividing, which finishes the stop at
        // once.
        m_currFadeVol = m_divisor == 0.0f ? -1.0f : m_fade / m_divisor;
    }
    if (m_currFadeVol > 0.0f)
    {
        source->volume = m_currFadeVol * m_desiredNewVolume;
        source->player().UpdateAll();
        return;
    }
    FinishStop();
    if (kill && m_source3D != nullptr)
        m_source3D->Update();
}

// Uses the source without a null check, so the caller must have made sure it exists, as FadeOut
// does. The token is left alone and still matches after the stop.
void ZaltAudioVoice::FinishStop()
{
    ZaltAtomSource* source = AudioSource();
    m_state = ePlayStatus::kWaiting;
    source->Stop();
    source->player().ResetParameters();
    if (m_source3D != nullptr)
        m_source3D->ResetParameters();
    source->player().Update(m_playback);
    // Attached again after the resets, so that the next start has its 3D source in place.
    source->player().Set3dSource(m_source3D.get());
    m_isActive = false;
    m_currFadeVol = 1.0f;
    // Clears the negative kill marker along with any leftover fade time.
    m_fade = m_divisor = 0.0f;
}

void ZaltAudioVoice::Dispose3DSource()
{
    if (m_source3D == nullptr)
        return;
    m_source3D->Dispose();
    // The player holds a plain pointer, so it has to be cleared before reset() frees the object.
    // The comparison leaves a different 3D source in place.
    if (ZaltAtomSource* source = AudioSource(); source != nullptr && source->player().source3d() == m_source3D.get())
        source->player().Set3dSource(nullptr);
    m_source3D.reset();
}
