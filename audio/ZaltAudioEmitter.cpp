#include "audio/ZaltAudioEmitter.h"

#include <algorithm>

#include "audio/ZaltAudioGate.h"
#include "audio/ZaltAudioVoice.h"
#include "engine/audio/ZaltAtomEx3dSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

using QuorvEngine::Mathf;

QUORV_REGISTER_ENUM(ZaltAudioEmitter::eCueSheet, "ZaltAudioEmitter+eCueSheet")
{
    using E = ZaltAudioEmitter::eCueSheet;
    type.Add("Dialog", E::Dialog).Add("Monologue", E::Monologue).Add("SFX", E::SFX).Add("Global", E::Global).Add("Music", E::Music);
}

QUORV_REGISTER_TYPE(ZaltAudioEmitter, "ZaltAudioEmitter", QuorvEngine::Component)
{
    type.Field("m_emitterPriority", &ZaltAudioEmitter::m_emitterPriority);
    type.Field("m_sheet", &ZaltAudioEmitter::m_sheet);
    type.Field("m_playOnStart", &ZaltAudioEmitter::m_playOnStart);
    type.Field("m_playByDistance", &ZaltAudioEmitter::m_playByDistance);
    type.Field("m_cueName", &ZaltAudioEmitter::m_cueName);
    type.Field("m_pitch", &ZaltAudioEmitter::m_pitch);
    type.Field("m_volume", &ZaltAudioEmitter::m_volume);
    type.Field("m_useSpatialBlend", &ZaltAudioEmitter::m_useSpatialBlend);
    type.Field("m_spatialBlend", &ZaltAudioEmitter::m_spatialBlend);
    type.Field("m_DontResumeIfPlayByDistance", &ZaltAudioEmitter::m_DontResumeIfPlayByDistance);
    type.Field("m_sync3DSourceWithEmitter", &ZaltAudioEmitter::m_sync3DSourceWithEmitter);
    type.Field("m_outSideConeVol", &ZaltAudioEmitter::m_outSideConeVol);
    type.Field("m_Selector", &ZaltAudioEmitter::m_Selector);
    type.Field("m_Label", &ZaltAudioEmitter::m_Label);
    type.Field("m_updateSonvexsInRealTime", &ZaltAudioEmitter::m_updateSonvexsInRealTime);
    type.Field("m_sonvexControlList", &ZaltAudioEmitter::m_sonvexControlList);
    type.Field("m_GizmoOutColor", &ZaltAudioEmitter::m_GizmoOutColor);
    type.Field("m_MinimumAttenuationColor", &ZaltAudioEmitter::m_MinimumAttenuationColor);
    type.Field("m_colorAlpha", &ZaltAudioEmitter::m_colorAlpha);
}

namespace {

struct SheetEntry
{
    const char* name;
    QuorvEngine::Color color;
};

// By eCueSheet value.
constexpr SheetEntry c_sheets[] = {
    {"Dialogue", {1.0f, 0.92156863f, 0.015686275f, 1.0f}},
    {"Monologue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"SFX", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"Global", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"Music", {1.0f, 1.0f, 1.0f, 1.0f}},
};

const SheetEntry* FindSheet(ZaltAudioEmitter::eCueSheet sheet)
{
    const auto index = static_cast<int32_t>(sheet);
    return index >= 0 && index < static_cast<int32_t>(std::size(c_sheets)) ? &c_sheets[index] : nullptr;
}

bool TakesSelector(const ZaltAudioVoice* voice)
{
    QuorvEngine::ZaltAtomCueType type = voice->cueInfo().type;
    return type == QuorvEngine::ZaltAtomCueType::kSelectorSwitch || type == QuorvEngine::ZaltAtomCueType::kTrackTransitionBySelector;
}

void Forget(ZaltAudioManager::PlayToken*& token, uint32_t& id)
{
    token = nullptr;
    id = 0;
}

}  // namespace

ZaltAudioEmitter::ZaltAudioEmitter(const ZaltAudioEmitter& other)
    : Component(other),
      m_emitterPriority(other.m_emitterPriority),
      m_sheet(other.m_sheet),
      m_playOnStart(other.m_playOnStart),
      m_playByDistance(other.m_playByDistance),
      m_cueName(other.m_cueName),
      m_pitch(other.m_pitch),
      m_volume(other.m_volume),
      m_useSpatialBlend(other.m_useSpatialBlend),
      m_spatialBlend(other.m_spatialBlend),
      m_DontResumeIfPlayByDistance(other.m_DontResumeIfPlayByDistance),
      m_sync3DSourceWithEmitter(other.m_sync3DSourceWithEmitter),
      m_outSideConeVol(other.m_outSideConeVol),
      m_Selector(other.m_Selector),
      m_Label(other.m_Label),
      m_updateSonvexsInRealTime(other.m_updateSonvexsInRealTime),
      m_sonvexControlList(other.m_sonvexControlList),
      m_GizmoOutColor(other.m_GizmoOutColor),
      m_MinimumAttenuationColor(other.m_MinimumAttenuationColor),
      m_colorAlpha(other.m_colorAlpha)
{
}

ZaltAudioEmitter::~ZaltAudioEmitter() { std::erase(s_emitters, this); }

// --- lifecycle ---

void ZaltAudioEmitter::OnEnable() { s_emitters.push_back(this); }

void ZaltAudioEmitter::OnDisable()
{
    if (auto found = std::find(s_emitters.begin(), s_emitters.end(), this); found != s_emitters.end())
        s_emitters.erase(found);
}

void ZaltAudioEmitter::OnDestroy()
{
    if (m_parentgates)
        m_parentgates->clear();
    m_parentgates.reset();
}

void ZaltAudioEmitter::Start()
{
    std::vector<ZaltAudioGate*>& gates = parentGates();
    for (const QuorvEngine::Entity* node = entity(); node != nullptr; node = node->parent())
        node->GetComponents(gates);
    m_spatialBlend = Mathf::Clamp01(m_spatialBlend);
    m_previouSpatialBlend = m_originalSpatialBlend = m_spatialBlend;
    m_originalCue = m_cueName;
    m_originalLabel = m_Label;
    m_OrignalSelector = m_Selector;
    m_originalSheet = m_sheet;
    m_originalVolume = m_volume;
    SetCueMinMax();
    if (m_playOnStart)
    {
        m_playByDistance = false;
        if (!m_cueName.empty())
            PlayZaltSound(false, -1.0f, 0);
    }
}

void ZaltAudioEmitter::Update()
{
    if (m_playOnStart && m_playByDistance)
        m_playByDistance = false;
    if (m_useSpatialBlend)
    {
        const float raw = m_spatialBlend;
        const bool changed = raw != m_previouSpatialBlend;
        m_spatialBlend = m_previouSpatialBlend = Mathf::Clamp01(raw);
        if (changed)
            handleBlendChange();
    }
    if (m_playByDistance)
        PlayZaltSoundWithinDistance();
    if (m_sync3DSourceWithEmitter)
        if (ZaltAudioVoice* voice = voice3D())
        {
            if (voice->Info3d().maxAttenuationDistance > 0.0f && voice->source3D() != nullptr)
                voice->source3D()->SetMinMaxDistance(m_minDistance, m_maxDistance);
            Place3D(voice);
        }
    if (m_updateSonvexsInRealTime)
        UpdateSonvexValues();
}

// --- queries ---

ZaltAudioVoice* ZaltAudioEmitter::voice3D() const { return m_token3D != nullptr ? m_token3D->GetVoice(m_soundPermas3DTokenID) : nullptr; }

ZaltAudioVoice* ZaltAudioEmitter::voice2D() const { return m_token2D != nullptr ? m_token2D->GetVoice(m_soundPermas2DTokenID) : nullptr; }

bool ZaltAudioEmitter::contains(const ZaltAudioVoice* voice) const
{
    if (voice == nullptr)
        return false;
    return voice2D() == voice || voice3D() == voice;
}

bool ZaltAudioEmitter::isPlayByDistance()
{
    if (m_playOnStart)
    {
        m_playByDistance = false;
        return false;
    }
    return m_playByDistance;
}

std::vector<ZaltAudioGate*>& ZaltAudioEmitter::parentGates()
{
    if (!m_parentgates)
        m_parentgates.emplace();
    return *m_parentgates;
}

std::string ZaltAudioEmitter::getCueSheet()
{
    m_colorAlpha = Mathf::Clamp01(m_colorAlpha);
    const SheetEntry* entry = FindSheet(m_sheet);
    if (entry == nullptr)
    {
        CommonTools::Output::ErrorMsg("Did you forget to add this cueSheet to the list? - ZaltAudioEmitter");
        return {};
    }
    m_displayColor = entry->color;
    m_displayColor.a = m_colorAlpha;
    return entry->name;
}

bool ZaltAudioEmitter::GatesPass() { return !m_parentgates || m_parentgates->empty() || ZaltAudioGate::CanPlay(*m_parentgates); }

// --- playing ---

void ZaltAudioEmitter::FillParams(ZaltAudioManager::ZaltPlayParams& params, bool spatial, float volume)
{
    params.ClipName = m_cueName;
    params.cueSheet = getCueSheet();
    params.FollowObject = entity();
    params.Priority = m_emitterPriority;
    params.VolumeModifier = volume;
    params.LoopCount = 0;
    params.Pitch = m_pitch;
    params.SpatialBlend = spatial;
    params.Selector = m_Selector;
    params.Label = m_Label;
}

bool ZaltAudioEmitter::PlayZaltSound(bool UnBlocked, float transition, int64_t start)
{
    if (m_forcedStop && UnBlocked)
        m_forcedStop = false;
    ZaltAudioManager* service = ZaltAudioManager::Singleton();
    if (service == nullptr || m_cueName.empty())
        return false;
    if (m_previousClip.empty() || m_previousClip != m_cueName)
    {
        m_previousClip = m_cueName;
        start = 0;
    }
    if (m_useSpatialBlend)
    {
        ZaltAudioVoice* held3D = voice3D();
        ZaltAudioVoice* held2D = voice2D();
        if (held3D != nullptr && held2D != nullptr && !ZaltAudioVoice::isDonePlaying(held3D) && !ZaltAudioVoice::isDonePlaying(held2D))
            return true;
        if (!GatesPass())
            return false;
        FillParams(m_soundPerams3D, true, m_volume * m_spatialBlend);
        FillParams(m_soundPerams2D, false, m_volume * (1.0f - m_spatialBlend));
        m_soundPermas3DTokenID = service->PlaySound(m_soundPerams3D, m_token3D, m_soundPermas3DTokenID, start, transition, false);
        m_soundPermas2DTokenID = service->PlaySound(m_soundPerams2D, m_token2D, m_soundPermas2DTokenID, start, transition, false);
        if (!Valid3D() || !Valid2D())
            return false;
        UpdateSonvexValues();
        if (m_spatialBlend > 0.0f && m_spatialBlend < 1.0f)
        {
            service->SetSoundVolume(m_token3D, m_soundPermas3DTokenID, m_spatialBlend * m_volume);
            service->SetSoundVolume(m_token2D, m_soundPermas2DTokenID, m_volume * (1.0f - m_spatialBlend));
            setUp3D();
        }
        else if (m_spatialBlend >= 1.0f)
        {
            service->SetSoundVolume(m_token3D, m_soundPermas3DTokenID, m_volume);
            setUp3D();
        }
        else
            service->SetSoundVolume(m_token2D, m_soundPermas2DTokenID, m_volume);
        return true;
    }
    if (m_maxDistance > 0.0f)
    {
        if (ZaltAudioVoice* held = voice3D(); held != nullptr && !ZaltAudioVoice::isDonePlaying(held))
            return true;
        if (!GatesPass())
            return false;
        FillParams(m_soundPerams3D, true, m_volume);
        m_soundPermas3DTokenID = service->PlaySound(m_soundPerams3D, m_token3D, m_soundPermas3DTokenID, start, transition, false);
        if (!Valid3D())
            return false;
        UpdateSonvexValues();
        ZaltAudioManager::FreeToken(m_token2D, m_soundPermas2DTokenID);
        Forget(m_token2D, m_soundPermas2DTokenID);
        setUp3D();
        return true;
    }
    if (ZaltAudioVoice* held = voice2D(); held != nullptr && !ZaltAudioVoice::isDonePlaying(held))
        return true;
    if (!GatesPass())
        return false;
    FillParams(m_soundPerams2D, false, m_volume);
    m_soundPermas2DTokenID = service->PlaySound(m_soundPerams2D, m_token2D, m_soundPermas2DTokenID, start, transition, false);
    if (!Valid2D())
        return false;
    UpdateSonvexValues();
    ZaltAudioManager::FreeToken(m_token3D, m_soundPermas3DTokenID);
    Forget(m_token3D, m_soundPermas3DTokenID);
    return true;
}

void ZaltAudioEmitter::StopZaltSound(bool force, float stopTime)
{
    if (stopTime < 0.0f)
    {
        ZaltAudioManager::FreeToken(m_token3D, m_soundPermas3DTokenID);
        Forget(m_token3D, m_soundPermas3DTokenID);
        ZaltAudioManager::FreeToken(m_token2D, m_soundPermas2DTokenID);
        Forget(m_token2D, m_soundPermas2DTokenID);
    }
    else
    {
        if (ZaltAudioVoice* voice = voice3D())
        {
            voice->Stop(m_soundPermas3DTokenID, stopTime);
            Forget(m_token3D, m_soundPermas3DTokenID);
        }
        if (ZaltAudioVoice* voice = voice2D())
        {
            voice->Stop(m_soundPermas2DTokenID, stopTime);
            Forget(m_token2D, m_soundPermas2DTokenID);
        }
    }
    if (force)
        m_forcedStop = true;
}

void ZaltAudioEmitter::setUp3D()
{
    if (ZaltAudioVoice* voice = voice3D())
        Place3D(voice);
}

void ZaltAudioEmitter::Place3D(ZaltAudioVoice* voice)
{
    QuorvEngine::ZaltAtomEx3dSource* source3D = voice->source3D();
    QuorvEngine::ZaltAtomSource* source = voice->AudioSource();
    if (source3D == nullptr || source == nullptr)
        return;
    const QuorvEngine::Transform* node = transform();
    source3D->SetConeParameter(voice->Info3d().insideConeAngle, voice->Info3d().outsideConeAngle, m_outSideConeVol);
    source3D->SetPosition(node->position());
    source3D->SetOrientation(node->forward(), node->up());
    source->player().Set3dSource(source3D);
    source3D->Update();
    source->player().Update(voice->playback());
}

void ZaltAudioEmitter::PlayZaltSoundWithinDistance()
{
    const ZaltAudioManager* service = ZaltAudioManager::Singleton();
    if (service == nullptr)
        return;
    const float distance = QuorvEngine::Vector3::Distance(service->m_cameraListenerPosition, transform()->position());
    if (distance < m_maxDistance)
    {
        if (!m_cueName.empty())
            PlayZaltSound(false, -1.0f, m_DontResumeIfPlayByDistance ? 0 : m_resumeTime);
        return;
    }
    if (const ZaltAudioVoice* voice = voice3D(); voice != nullptr && voice->AudioSource() != nullptr)
        m_resumeTime = voice->AudioSource()->time();
    if (const ZaltAudioVoice* voice = voice2D(); voice != nullptr && voice->AudioSource() != nullptr && voice->AudioSource()->time() > m_resumeTime)
        m_resumeTime = voice->AudioSource()->time();
    StopZaltSound(false, -1.0f);
}

// --- changes while playing ---

void ZaltAudioEmitter::handleBlendChange()
{
    if (m_spatialBlend < 0.0f || m_spatialBlend > 1.0f)
        return;
    ZaltAudioManager* service = ZaltAudioManager::Singleton();
    if (service != nullptr && Valid3D() && Valid2D())
    {
        service->SetSoundVolume(m_token2D, m_soundPermas2DTokenID, m_volume * (1.0f - m_spatialBlend));
        service->SetSoundVolume(m_token3D, m_soundPermas3DTokenID, m_spatialBlend * m_volume);
        return;
    }
    // Half a blend is no blend: the emitter goes silent until it plays again.
    ZaltAudioManager::FreeToken(m_token3D, m_soundPermas3DTokenID);
    Forget(m_token3D, m_soundPermas3DTokenID);
    ZaltAudioManager::FreeToken(m_token2D, m_soundPermas2DTokenID);
    Forget(m_token2D, m_soundPermas2DTokenID);
}

void ZaltAudioEmitter::setEmitterVolume(float volume)
{
    ZaltAudioManager* service = ZaltAudioManager::Singleton();
    if (service == nullptr)
        return;
    m_volume = volume;
    if (m_useSpatialBlend)
    {
        service->SetSoundVolume(m_token3D, m_soundPermas3DTokenID, m_spatialBlend * m_volume);
        service->SetSoundVolume(m_token2D, m_soundPermas2DTokenID, m_volume * (1.0f - m_spatialBlend));
        return;
    }
    if (m_token3D != nullptr)
        service->SetSoundVolume(m_token3D, m_soundPermas3DTokenID, m_volume);
    if (m_token2D != nullptr)
        service->SetSoundVolume(m_token2D, m_soundPermas2DTokenID, m_volume);
}

void ZaltAudioEmitter::UpdateSonvexValues()
{
    ZaltAudioManager* service = ZaltAudioManager::Singleton();
    if (service == nullptr || m_sonvexControlList.empty())
        return;
    const SheetEntry* sheet = FindSheet(m_sheet);
    if (sheet == nullptr)
        return;
    // The sheet names are short enough to stay off the heap.
    const std::string sheetName(sheet->name);
    for (const SonvexControl& control : m_sonvexControlList)
        if (!control.m_sonvexName.empty())
            service->setSoundSonvex(m_cueName, sheetName, control.m_sonvexName, control.m_sonvexValue);
}

void ZaltAudioEmitter::ChangeSelectorLabel(const std::string& selector, const std::string& label)
{
    auto apply = [&](ZaltAudioVoice* voice, ZaltAudioManager::ZaltPlayParams& params, uint32_t id) {
        if (voice == nullptr || !TakesSelector(voice))
            return;
        if (selector.empty() || label.empty())
        {
            CommonTools::Output::WarningMsg("Tried to set an empty selector/Label on " + entity()->name() + ": Check Children");
            return;
        }
        params.Selector = selector;
        params.Label = label;
        voice->setNewValues(id, params);
    };
    apply(voice3D(), m_soundPerams3D, m_soundPermas3DTokenID);
    apply(voice2D(), m_soundPerams2D, m_soundPermas2DTokenID);
}

float ZaltAudioEmitter::SetCueMinMax()
{
    m_maxDistance = 1.0f;
    m_minDistance = 2.0f;
    const ZaltAudioManager* service = ZaltAudioManager::Singleton();
    if (m_cueName.empty() || service == nullptr)
        return -1.0f;
    ZaltAudioManager::ZaltAudioInfo found = service->Exists(m_cueName, getCueSheet());
    if (!found.valid())
        return -1.0f;
    const QuorvEngine::ZaltAtom3dInfo& info = ZaltAudioManager::GetCueInfo(found.Sheet(), found.name()).pos3dInfo;
    m_maxDistance = info.maxAttenuationDistance;
    m_minDistance = info.minAttenuationDistance;
    if (m_maxDistance != 0.0f)
        return m_maxDistance;
    m_maxDistance = m_minDistance = 2.0f;
    return -1.0f;
}

void ZaltAudioEmitter::ResetEmitter()
{
    if (m_cueName != m_originalCue)
    {
        m_cueName = m_originalCue;
        SetCueMinMax();
    }
    m_sheet = m_originalSheet;
    m_volume = m_originalVolume;
    m_spatialBlend = m_previouSpatialBlend = Mathf::Clamp01(m_originalSpatialBlend);
    m_Selector = m_OrignalSelector;
    m_Label = m_originalLabel;
}

void ZaltAudioEmitter::NextBlock()
{
    ZaltAudioManager* service = ZaltAudioManager::Singleton();
    if (service == nullptr)
        return;
    if (ZaltAudioVoice* voice = voice3D())
        service->SetCueNextBlock(voice, -1);
    if (ZaltAudioVoice* voice = voice2D())
        service->SetCueNextBlock(voice, -1);
}

void ZaltAudioEmitter::firstBlock()
{
    if (ZaltAudioVoice* voice = voice3D())
    {
        m_currentBlock = 0;
        voice->playback().SetNextBlockIndex(0);
    }
}
