#include "audio/ZaltAudioVoice.h"

#include <cmath>

#include "foundation/output/Output.h"

ZaltAudioVoice::ZaltAudioVoice() { newToken(); }

bool ZaltAudioVoice::isDonePlaying(ZaltAudioVoice* voice)
{
    if (voice == nullptr)
        return true;
    if (voice->m_sourcePlaying)
        return false;
    voice->m_state = ePlayStatus::kStopping;
    return true;
}

void ZaltAudioVoice::Init()
{
    m_cueName.clear();
    m_cueSheet.clear();
    m_cueInfo = {};
    m_follow = {};
    m_sonvexes.clear();
    m_startTime = 0;
    m_timeMs = 0;
    m_sourcePlaying = false;
    m_loop = false;
    m_3d = false;
    m_volume = 1.0f;
    m_pitch = 1.0f;
    m_fade = 0.0f;
    m_divisor = 0.0f;
    m_currFadeVol = 1.0f;
    m_desiredNewVolume = 1.0f;
    m_priority = ZaltAudioManager::ePriorityLevel::Low;
    m_state = ePlayStatus::kWaiting;
    m_isActive = false;
    LoopCount = 0;
    nextBlockIndex = -1;
    Selector.clear();
    Label.clear();
    audioClip = nullptr;
    tokenID = 0;
}

uint32_t ZaltAudioVoice::newToken()
{
    ++s_instanceToken;
    if (s_instanceToken == 0)
        s_instanceToken = 1;
    tokenID = s_instanceToken;
    return tokenID;
}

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

void ZaltAudioVoice::internalPlay(float fadeTime)
{
    m_loop = LoopCount != 0;
    m_volume = 0.0f;
    m_fade = 0.0f;
    m_divisor = fadeTime;
    m_timeMs = static_cast<double>(m_startTime);
    m_sourcePlaying = true;
    m_isActive = true;
    m_state = fadeTime > 0.0f ? ePlayStatus::kPlaying : ePlayStatus::kStarting;
}

void ZaltAudioVoice::Stop(uint32_t id, float fadeTime)
{
    if (id != tokenID)
        return;
    Manager_Stop(fadeTime);
}

void ZaltAudioVoice::Manager_Stop(float fadeTime)
{
    m_state = ePlayStatus::kStopping;
    m_fade = fadeTime;
    m_divisor = fadeTime;
}

void ZaltAudioVoice::setNewValues(uint32_t ID, const ZaltAudioManager::ZaltPlayParams& perams)
{
    ZaltAudioManager* service = ZaltAudioManager::s_audioManager;
    if (ID != tokenID || service == nullptr)
        return;
    ZaltAudioManager::CueLookup found = service->Exists(perams.ClipName, perams.cueSheet);
    if (found.cue == nullptr)
    {
        CommonTools::Output::WarningMsg("setValues(zaltPlayerPerams t) with " + perams.cueSheet + " and " + perams.ClipName +
                                        " Cuesheet does not exist: Check Banks");
        return;
    }
    audioClip = perams.AudioClip;
    // A playing voice is refreshed every tick: the cue is copied only when it changes.
    if (m_cueName != found.cue->name || m_cueSheet != *found.sheet)
    {
        m_cueInfo = *found.cue;
        m_cueName = found.cue->name;
        m_cueSheet = *found.sheet;
    }
    m_volume = perams.VolumeModifier;
    m_desiredNewVolume = perams.VolumeModifier;
    m_pitch = perams.Pitch;
    if (perams.FollowObject)
        m_follow = perams.FollowObject;
    m_priority = perams.Priority;
    m_3d = m_cueInfo.pos3dInfo.maxAttenuationDistance != 0.0f && perams.SpatialBlend;
    if (!perams.SonvexName.empty())
        setSonvexValue(tokenID, perams.SonvexName, perams.SonvexValue);
    if (!perams.Selector.empty() && !perams.Label.empty())
        SetSelectorLabel(perams.Selector, perams.Label);
    LoopCount = perams.LoopCount;
}

void ZaltAudioVoice::SetTime(uint32_t token, int64_t time)
{
    if (token != tokenID || time < 0)
        return;
    if (isDonePlaying(this) || m_state != ePlayStatus::kPlaying)
    {
        m_startTime = time;
        return;
    }
    if (m_cueInfo.length < 0 || time < m_cueInfo.length)
    {
        m_startTime = time;
        internalPlay(0.3f);
    }
    else if (!ZaltAudioManager::IsExemptCue(m_cueName))
        Manager_Stop(-1.0f);
}

void ZaltAudioVoice::setSonvexValue(uint32_t ID, std::string_view sonvexName, float sonvexValue)
{
    if (ID != tokenID || sonvexName.empty() || m_cueSheet.empty())
        return;
    for (const QuorvEngine::ZaltAtomSonvexInfo& usable : m_cueInfo.sonvexes)
    {
        if (usable.name != sonvexName)
            continue;
        for (auto& [name, value] : m_sonvexes)
            if (name == sonvexName)
            {
                value = sonvexValue;
                return;
            }
        m_sonvexes.emplace_back(std::string(sonvexName), sonvexValue);
        return;
    }
}

float ZaltAudioVoice::GetSonvexControl(std::string_view name) const
{
    for (const auto& [stored, value] : m_sonvexes)
        if (stored == name)
            return value;
    return 0.0f;
}

void ZaltAudioVoice::SetSelectorLabel(const std::string& selector, const std::string& label)
{
    if (selector.empty() || label.empty())
        return;
    Selector = selector;
    Label = label;
}

void ZaltAudioVoice::setBlockIndex(uint32_t token, int32_t index)
{
    if (token != tokenID || m_cueInfo.blockLengths.empty() || !m_sourcePlaying)
        return;
    if (index >= -1 && index < static_cast<int32_t>(m_cueInfo.blockLengths.size()))
        nextBlockIndex = index;
}

void ZaltAudioVoice::Frame(float unscaledSeconds)
{
    // Playback: the time runs on, wrapping at the cue's length while it loops and ending there
    // otherwise; an endless cue plays on.
    if (m_sourcePlaying && m_state != ePlayStatus::kPaused)
    {
        double before = m_timeMs;
        m_timeMs += unscaledSeconds * 1000.0;
        auto length = static_cast<double>(m_cueInfo.length);
        if (m_cueInfo.length >= 0 && m_timeMs >= length)
        {
            if (m_loop && length > 0)
                m_timeMs = std::fmod(m_timeMs, length);
            else
            {
                m_timeMs = length;
                m_sourcePlaying = false;
            }
        }
        if (LoopCount > 0 && m_timeMs < before && --LoopCount == 0)
            m_loop = false;
    }
    switch (m_state)
    {
        case ePlayStatus::kStarting:
        {
            float step = m_desiredNewVolume / static_cast<float>(m_Frame);
            if (m_desiredNewVolume <= m_volume + step)
            {
                m_volume = m_desiredNewVolume;
                m_state = ePlayStatus::kPlaying;
            }
            else
                m_volume += step;
            break;
        }
        case ePlayStatus::kPlaying:
            if (m_divisor > 0.0f)
            {
                m_fade += unscaledSeconds;
                m_currFadeVol = m_fade / m_divisor;
                if (m_currFadeVol >= 1.0f)
                {
                    m_currFadeVol = 1.0f;
                    m_fade = m_divisor = 0.0f;
                }
                m_volume = m_currFadeVol * m_desiredNewVolume;
            }
            break;
        case ePlayStatus::kStopping:
            if (m_fade < 0.0f)
                m_currFadeVol -= AMT_FADE_PER_FRAME_FOR_KILL;
            else
            {
                m_fade -= unscaledSeconds;
                m_currFadeVol = m_divisor <= 0.0f ? -1.0f : m_fade / m_divisor;
            }
            if (m_currFadeVol > 0.0f)
                m_volume = m_currFadeVol * m_desiredNewVolume;
            else
                FinishStop();
            break;
        case ePlayStatus::kWaiting:
        case ePlayStatus::kPaused: break;
    }
}

void ZaltAudioVoice::FinishStop()
{
    m_state = ePlayStatus::kWaiting;
    m_sourcePlaying = false;
    m_isActive = false;
    m_currFadeVol = 1.0f;
    m_fade = m_divisor = 0.0f;
}
