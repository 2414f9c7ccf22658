#include "audio/ZaltAudioManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "audio/ZaltAudioVoice.h"
#include "engine/audio/ZaltAtom.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(ZaltAudioManager, "ZaltAudioManager", QuorvEngine::Component) {}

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

void ZaltAudioManager::Play(const ZaltPlayParams& playParams, int64_t time, float fadeTime, bool unloadExemption)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.Play {} {} {} {} {}", playParams.ClipName, playParams.cueSheet,
                                         time < 0 ? 0 : time, fadeTime, unloadExemption));
}

ZaltAudioManager::ZaltAudioManager() = default;
ZaltAudioManager::ZaltAudioManager(const ZaltAudioManager& other)
    : Component(other), cameraMode(other.cameraMode), m_masterVolume(other.m_masterVolume)
{
}
ZaltAudioManager::~ZaltAudioManager() = default;

// A second instance stays idle: the first one is the service.
void ZaltAudioManager::Awake()
{
    if (s_audioManager != nullptr)
        return;
    s_audioManager = this;
    m_activeVoices.reserve(s_maxVoices);
    m_activeTokens.reserve(s_maxVoices);
    m_exemptAudio.reserve(s_maxVoices);
    m_freeVoices.reserve(s_maxVoices);
    m_tokens.reserve(s_maxVoices);
    for (int32_t i = 0; i < s_maxVoices; ++i)
    {
        m_voices.push_back(std::make_unique<ZaltAudioVoice>());
        m_voices.back()->Init();
        m_freeVoices.push_back(m_voices.back().get());
        m_tokenPool.push_back(std::make_unique<PlayToken>());
        m_tokens.push_back(m_tokenPool.back().get());
    }
}

void ZaltAudioManager::OnDestroy()
{
    if (s_audioManager != this)
        return;
    m_exemptAudio.clear();
    m_activeVoices.clear();
    m_activeTokens.clear();
    s_audioManager = nullptr;
}

// --- play tokens and voices ---

ZaltAudioVoice* ZaltAudioManager::PlayToken::GetVoice(uint32_t tokenID) const
{
    return m_tokenVoice != nullptr && tokenID == m_playTokenID ? m_tokenVoice : nullptr;
}

bool ZaltAudioManager::IsExemptCue(std::string_view id)
{
    return std::find(std::begin(c_playExemptCues), std::end(c_playExemptCues), id) != std::end(c_playExemptCues);
}

bool ZaltAudioManager::IsExempt(const ZaltAudioVoice* voice) const
{
    return std::find(m_exemptAudio.begin(), m_exemptAudio.end(), voice) != m_exemptAudio.end();
}

void ZaltAudioManager::RemoveExempt(const ZaltAudioVoice* voice) { std::erase(m_exemptAudio, voice); }

bool ZaltAudioManager::IsInGlobalBank(const ZaltAudioVoice* voice) const
{
    if (voice == nullptr)
        return false;
    std::string_view sheet = voice->cueSheet();
    return sheet.starts_with("Global/") || sheet.starts_with("E1PosterVO/");
}

uint32_t ZaltAudioManager::PlaySound(ZaltPlayParams playParams, PlayToken*& token, uint32_t tokenID, int64_t time, float fadeTime,
                                     bool isExempt)
{
    if (token != nullptr && token->m_tokenVoice != nullptr && tokenID == token->m_tokenVoice->tokenID)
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
    if (m_soundsBlocked && !IsExemptCue(playParams.ClipName))
        return 0;
    CueLookup found = Exists(playParams.ClipName, playParams.cueSheet);
    if (found.cue == nullptr || m_tokens.empty())
        return 0;
    token = m_tokens.front();
    m_tokens.erase(m_tokens.begin());
    ZaltAudioVoice* voice = m_freeVoices.front();
    m_freeVoices.erase(m_freeVoices.begin());
    playParams.ClipName = found.cue->name;
    playParams.cueSheet = *found.sheet;
    voice->setNewValues(voice->tokenID, playParams);
    voice->SetTime(voice->tokenID, time < 0 ? 0 : time);
    uint32_t id = voice->Play(voice->tokenID, fadeTime);
    if (isExempt)
        m_exemptAudio.push_back(voice);
    token->SetVoice(voice, id);
    m_activeTokens.push_back(token);
    m_activeVoices.push_back(voice);
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.PlaySound {} {} {} {} {}", playParams.ClipName, playParams.cueSheet,
                                         time < 0 ? 0 : time, fadeTime, isExempt));
    return id;
}

void ZaltAudioManager::FreeToken(PlayToken*& tkn, uint32_t token)
{
    ZaltAudioManager* service = s_audioManager;
    if (service == nullptr || tkn == nullptr)
        return;
    ZaltAudioVoice* voice = tkn->m_tokenVoice;
    if (voice != nullptr && token != voice->tokenID)
        return;
    auto active = std::find(service->m_activeTokens.begin(), service->m_activeTokens.end(), tkn);
    if (active != service->m_activeTokens.end())
    {
        if (voice != nullptr && voice->tokenID != 0 && !(service->IsExempt(voice) && service->IsInGlobalBank(voice)))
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

void ZaltAudioManager::KillSound(PlayToken*& token, uint32_t tokenID)
{
    if (token != nullptr && token->m_tokenVoice != nullptr && tokenID == token->m_tokenVoice->tokenID)
        FreeToken(token, tokenID);
}

bool ZaltAudioManager::FreeLowerPriorityVoice(const ZaltPlayParams& perams)
{
    for (int32_t level = static_cast<int32_t>(ePriorityLevel::Low); level > static_cast<int32_t>(perams.Priority); --level)
        for (ZaltAudioVoice* voice : m_activeVoices)
            if (static_cast<int32_t>(voice->priority()) == level)
            {
                FreeAudioVoice(voice);
                return true;
            }
    return false;
}

void ZaltAudioManager::FreeAudioVoice(ZaltAudioVoice* audio)
{
    if (audio == nullptr)
    {
        CommonTools::Output::WarningMsg("tried to free a null voice");
        return;
    }
    if (IsExempt(audio))
    {
        if (IsInGlobalBank(audio))
            return;
        RemoveExempt(audio);
    }
    audio->Init();
    auto active = std::find(m_activeVoices.begin(), m_activeVoices.end(), audio);
    if (active == m_activeVoices.end())
        CommonTools::Output::ErrorMsg("Tried to remove a non active voice: ZaltAudioManager.FreeAudioVoice");
    else
        m_activeVoices.erase(active);
    m_freeVoices.push_back(audio);
    for (size_t i = m_activeTokens.size(); i-- > 0;)
        if (m_activeTokens[i]->m_tokenVoice == audio)
        {
            PlayToken* token = m_activeTokens[i];
            FreeToken(token, audio->tokenID);
            break;
        }
}

void ZaltAudioManager::Update()
{
    if (s_audioManager != this)
        return;
    float dt = QuorvEngine::Time::unscaledDeltaTime();
    for (size_t i = m_activeVoices.size(); i-- > 0;)
    {
        ZaltAudioVoice* voice = m_activeVoices[i];
        if (!ZaltAudioVoice::isDonePlaying(voice) || voice->m_isActive)
            voice->Frame(dt);
        else
            FreeAudioVoice(voice);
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
            RemoveExempt(voice);
            for (size_t t = m_activeTokens.size(); t-- > 0;)
                if (m_activeTokens[t]->m_tokenVoice == voice)
                {
                    PlayToken* token = m_activeTokens[t];
                    FreeToken(token, voice->tokenID);
                    return;
                }
            continue;
        }
        voice->Manager_Stop(fadeTime);
    }
}

// --- voices by cue ---

void ZaltAudioManager::setSelectorLabel(const std::string& cue, const std::string& selector, const std::string& label)
{
    for (ZaltAudioVoice* voice : m_activeVoices)
        if (voice->cueName() == cue)
            voice->SetSelectorLabel(selector, label);
}

void ZaltAudioManager::SetCueNextBlock(const std::string& cue, int32_t index)
{
    for (ZaltAudioVoice* voice : m_activeVoices)
        if (voice->cueName() == cue)
        {
            // The playback's current block; blocks are not stepped through here yet.
            voice->setBlockIndex(voice->tokenID, index < 0 ? 0 : index);
            return;
        }
}

void ZaltAudioManager::setSoundSonvex(const std::string& cue, const std::string& sheet, const std::string& sonvexName, float value)
{
    if (cue.empty() || sheet.empty() || sonvexName.empty())
        return;
    CueLookup found = Exists(cue, sheet);
    if (found.cue == nullptr)
        return;
    for (ZaltAudioVoice* voice : m_activeVoices)
        if (voice->cueName() == found.cue->name && voice->cueSheet() == *found.sheet)
            voice->setSonvexValue(voice->tokenID, sonvexName, value);
}

void ZaltAudioManager::SetZaltGameVariable(std::string_view name, float value, bool random)
{
    QuorvEngine::ZaltAtomGameVariableInfo info;
    for (int32_t i = 0; QuorvEngine::ZaltAtomExGameVariables::GetInfoByIndex(i, info); ++i)
        if (info.name == name)
            QuorvEngine::ZaltAtomExGameVariables::SetValueByIndex(i, random ? QuorvEngine::Random::value() : value);
}

void ZaltAudioManager::SetZaltGameVariable(int32_t id, float value, bool random)
{
    QuorvEngine::ZaltAtomGameVariableInfo info;
    for (int32_t i = 0; QuorvEngine::ZaltAtomExGameVariables::GetInfoByIndex(i, info); ++i)
        if (info.id == static_cast<uint16_t>(id))
            QuorvEngine::ZaltAtomExGameVariables::SetValueByIndex(i, random ? QuorvEngine::Random::value() : value);
}

// --- cue sheets ---

namespace {

// The cue, or its "_M" variant, without building the longer name.
const QuorvEngine::ZaltAtomCueInfo* FindCueOrVariant(const QuorvEngine::ZaltAtomCueSheet& sheet, std::string_view cue)
{
    if (const QuorvEngine::ZaltAtomCueInfo* found = sheet.FindCue(cue))
        return found;
    if (sheet.data() == nullptr)
        return nullptr;
    for (const QuorvEngine::ZaltAtomCueInfo& info : sheet.data()->cues)
        if (info.name.size() == cue.size() + 2 && info.name.starts_with(cue) && info.name.ends_with("_M"))
            return &info;
    return nullptr;
}

}  // namespace

ZaltAudioManager::CueLookup ZaltAudioManager::Exists(const std::string& cue, const std::string& sheet) const
{
    QuorvEngine::ZaltAtom* atom = QuorvEngine::ZaltAtom::instance();
    if (atom == nullptr || cue.empty())
        return {};
    bool onePath = sheet.find('/') != std::string::npos;
    for (const auto& loaded : atom->cueSheets())
    {
        if (onePath && loaded->name() != sheet)
            continue;
        if (const QuorvEngine::ZaltAtomCueInfo* found = FindCueOrVariant(*loaded, cue))
            return {found, &loaded->name()};
    }
    return {};
}

int64_t ZaltAudioManager::getLength(const std::string& cue, const std::string& sheet) const
{
    if (cue.empty() || sheet.empty())
        return 0;
    CueLookup found = Exists(cue, sheet);
    return found.cue != nullptr ? found.cue->length : 0;
}

void ZaltAudioManager::loadAll(const std::string& folder, const std::string& dspSetting, bool /*overridesDLC*/)
{
    if (folder.empty() || QuorvEngine::EqualsIgnoreCase(folder, m_currentAudioProject))
        return;
    m_currentAudioProject = folder;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.loadAll {} {}", folder, dspSetting));
    QuorvEngine::ZaltAtom* atom = QuorvEngine::ZaltAtom::FindOrCreate();
    if (atom == nullptr)
        return;
    if (!dspSetting.empty())
        atom->AttachDspBusSetting(dspSetting);
    std::string audioRoot = QuorvEngine::FileSystem::Combine(QuorvEngine::Application::persistentDataPath(), "Audio");
    if (!QuorvEngine::FileSystem::DirectoryExists(audioRoot))
        return;
    for (const std::string& directory : QuorvEngine::FileSystem::GetDirectories(audioRoot))
    {
        if (!QuorvEngine::EqualsIgnoreCase(QuorvEngine::FileSystem::GetFileName(directory), folder))
            continue;
        for (const std::string& acb : QuorvEngine::FileSystem::GetFiles(directory, "*.acb"))
        {
            std::string stem = acb.substr(0, acb.size() - 4);
            std::string name = QuorvEngine::FileSystem::GetFileName(directory) + "/" + QuorvEngine::FileSystem::GetFileName(stem);
            if (atom->GetCueSheet(name) == nullptr)
                atom->AddCueSheet(name, acb, stem + ".awb");
        }
    }
}

void ZaltAudioManager::unloadAll()
{
    for (int32_t i = 0; i < QuorvEngine::ZaltAtomExGameVariables::count(); ++i)
        QuorvEngine::ZaltAtomExGameVariables::SetValueByIndex(i, 0.0f);
    if (QuorvEngine::ZaltAtom* atom = QuorvEngine::ZaltAtom::instance())
        for (size_t i = atom->cueSheets().size(); i-- > 0;)
        {
            std::string name = atom->cueSheets()[i]->name();
            if (!name.starts_with("Global/"))
                atom->RemoveCueSheet(name);
        }
    m_currentAudioProject.clear();
    CallRecorder::Record("ZaltAudioManager.unloadAll");
}

void ZaltAudioManager::PauseAllSounds(bool PauseExemptList, bool pauseNewPlayedSounds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.PauseAllSounds {} {}", PauseExemptList, pauseNewPlayedSounds));
}

void ZaltAudioManager::UnpauseAllSounds() { CallRecorder::Record("ZaltAudioManager.UnpauseAllSounds"); }

void ZaltAudioManager::RestartAmbienceAtTime(float time)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.RestartAmbienceAtTime {}", time));
}

void ZaltAudioManager::AdvanceAllSounds(float seconds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.AdvanceAllSounds {}", seconds));
}

void ZaltAudioManager::SetTimeAllSounds(float seconds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.SetTimeAllSounds {}", seconds));
}

void ZaltAudioManager::SetMasterVolume(float volume)
{
    m_masterVolume = volume;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.masterVolume {}", volume));
}

void ZaltAudioManager::StopAllSounds(bool clearExempt)
{
    m_soundsBlocked = true;
    CallRecorder::Record(clearExempt ? "ZaltAudioManager.StopAllSounds clearExempt" : "ZaltAudioManager.StopAllSounds");
}

void ZaltAudioManager::startAllSounds()
{
    m_soundsBlocked = false;
    CallRecorder::Record("ZaltAudioManager.startAllSounds");
}

void ZaltAudioManager::unregisterListenerTransform() { CallRecorder::Record("ZaltAudioManager.unregisterListenerTransform"); }
