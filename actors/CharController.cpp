#include "actors/CharController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fmt/format.h>

#include "actors/ActorBehaviorComponent.h"
#include "actors/CharAnimSet.h"
#include "audio/ZaltAudioManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/catalogue/GameDataManager.h"
#include "camera/FollowCamera.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "effects/CharMaterialSwap.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(CharController, "CharController", QuorvEngine::Component) {}

void CharController::Pause(bool state) { CallRecorder::Record(state ? "CharController.Pause true" : "CharController.Pause false"); }

void CharController::ExtractPositionFromRig() { CallRecorder::Record("CharController.ExtractPositionFromRig"); }

void CharController::ActivateNavAgent() { CallRecorder::Record("CharController.ActivateNavAgent"); }

void CharController::DeactivateNavAgent() { CallRecorder::Record("CharController.DeactivateNavAgent"); }

void CharController::SetAttachObjActive(bool isActive)
{
    CallRecorder::Record(isActive ? "CharController.SetAttachObjActive true" : "CharController.SetAttachObjActive false");
}

void CharController::EvaluateMaterialSwap()
{
    if (CharMaterialSwap* swap = entity()->GetComponentInChildren<CharMaterialSwap>(true))
        swap->Evaluate();
}

void CharController::SetupAnimSet(FWCharAnimSet* animSet)
{
    CallRecorder::Record(animSet != nullptr ? "CharController.SetupAnimSet set" : "CharController.SetupAnimSet default");
}

void CharController::StartNewBehavior(ActorBehaviorComponent* component)
{
    CallRecorder::Record(component != nullptr ? "CharController.StartNewBehavior " + component->entity()->name()
                                              : std::string("CharController.StartNewBehavior none"));
}

bool CharController::DefaultAnimsInitialized() const
{
    for (int32_t slot : m_defaultAnims)
        if (slot != CharAnimSet::kIdle)
            return true;
    return false;
}

void CharController::UpdateWalkWeights(const CharAnimSet& set, float deltaTime)
{
    const float floorPos = std::floor(m_currProgression);
    const float ceilPos = std::ceil(m_currProgression);
    const float fade = std::clamp(m_currentFade, 0.0f, 1.0f);
    const float step = m_currFadeSpeed * deltaTime;
    // The idle comes last so that it sees this frame's walk weights.
    for (int32_t slot = static_cast<int32_t>(m_animStates.size()) - 1; slot >= 0; --slot)
    {
        QuorvEngine::AnimationState* state = m_animStates[static_cast<size_t>(slot)];
        if (state == nullptr)
            continue;
        const float position = static_cast<float>(CharAnimSet::SlotPosition(slot, m_currentAnims));
        if (!state->enabled && position != floorPos && position != ceilPos)
            continue;
        float weight = state->weight;
        if (position == floorPos && position == ceilPos)
        {
            if (slot == CharAnimSet::kIdle)
            {
                // A slot listed twice among the walks plays once, so it counts once.
                float walking = 0;
                for (size_t j = 0; j < m_currentAnims.size(); ++j)
                {
                    const int32_t walk = m_currentAnims[j];
                    const bool repeated = std::find(m_currentAnims.begin(), m_currentAnims.begin() + static_cast<std::ptrdiff_t>(j), walk) !=
                                          m_currentAnims.begin() + static_cast<std::ptrdiff_t>(j);
                    if (!repeated && walk >= 0 && walk < static_cast<int32_t>(m_animStates.size()) && m_animStates[static_cast<size_t>(walk)] != nullptr)
                        walking += m_animStates[static_cast<size_t>(walk)]->weight;
                }
                weight = std::clamp(1.0f - walking, 0.0f, 1.0f);
            }
            else
                weight = std::clamp(weight + step, 0.0f, 1.0f);
        }
        else if (position == ceilPos)
            weight = QuorvEngine::Mathf::MoveTowards(weight, fade, step);
        else if (position == floorPos)
            weight = QuorvEngine::Mathf::MoveTowards(weight, 1.0f - fade, step);
        else if (weight > 0)
            weight -= step;

        const bool on = weight > set.c_minWeight;
        if (!on)
            weight = 0;
        state->weight = weight;
        state->enabled = on;
        if (static_cast<size_t>(slot) < m_propAnimStates.size() && m_propAnimStates[static_cast<size_t>(slot)] != nullptr)
        {
            m_propAnimStates[static_cast<size_t>(slot)]->weight = weight;
            m_propAnimStates[static_cast<size_t>(slot)]->enabled = on;
        }
    }
}

void CharController::KeepWalksInStep(const CharAnimSet& set, bool moving)
{
    const int32_t lead = m_baseAnim;
    if (lead < 0 || lead >= CharAnimSet::c_numStepTimings || lead >= static_cast<int32_t>(m_animStates.size()))
        return;
    QuorvEngine::AnimationState* leading = m_animStates[static_cast<size_t>(lead)];
    if (leading == nullptr)
        return;
    int32_t segment = 1;
    float fraction = 0;
    if (lead != CharAnimSet::kIdle && lead != CharAnimSet::kBoundary)
    {
        const float t = CharAnimSet::NormalisedTime(leading->time, leading->length());
        set.c_stepTimings[static_cast<size_t>(lead)].FindSegment(t, segment, fraction);
        if (moving)
            CheckFootstep(t);
    }
    for (int32_t slot : {CharAnimSet::kWalkSlow, CharAnimSet::kWalk, CharAnimSet::kJog, CharAnimSet::kWalkFast})
    {
        if (slot == lead || slot >= static_cast<int32_t>(m_animStates.size()))
            continue;
        QuorvEngine::AnimationState* state = m_animStates[static_cast<size_t>(slot)];
        if (state == nullptr || state->weight <= set.c_minWeight)
            continue;
        const float time = set.c_stepTimings[static_cast<size_t>(slot)].TimeInSegment(segment, fraction) * state->length();
        state->time = time;
        if (static_cast<size_t>(slot) < m_propAnimStates.size() && m_propAnimStates[static_cast<size_t>(slot)] != nullptr)
            m_propAnimStates[static_cast<size_t>(slot)]->time = time;
    }
}

int32_t CharController::GetWeightedExtra(const std::vector<float>& weights, float total, int32_t previous)
{
    const int32_t count = static_cast<int32_t>(weights.size());
    if (count == 0)
        return 0;
    const bool hasPrevious = previous >= 0 && previous < count;
    if (hasPrevious)
        total -= weights[static_cast<size_t>(previous)];
    float r = QuorvEngine::Random::Range(0.0f, total);
    for (int32_t i = 0; i < count; ++i)
    {
        if (hasPrevious && i == previous)
            continue;
        r -= weights[static_cast<size_t>(i)];
        if (r <= 0)
            return i;
    }
    return 0;
}

std::array<std::string, CharController::c_numSurfaceAreas> CharController::MakeNavMeshStrings()
{
    std::array<std::string, c_numSurfaceAreas> strings;
    const char* authored[] = {c_User3, c_User4,  c_User5,  c_User6,  c_User7,  c_User8, c_User9,
                              c_User10, c_User11, c_User12, c_User13, c_User14, c_User15};
    for (size_t i = 0; i < std::size(authored); ++i)
        strings[i] = authored[i];
    strings[30 - c_firstSurfaceArea] = c_User30;
    strings[31 - c_firstSurfaceArea] = c_User31;
    return strings;
}

void CharController::CheckFootstep(float t)
{
    if (t >= 0.5f && t <= 1.0f && m_u == 1)
    {
        PlayWalkSound();
        m_u = 2;
    }
    else if (t >= 0.0f && t <= 0.5f && m_u == 2)
    {
        PlayWalkSound();
        m_u = 1;
    }
}

std::string CharController::GetWalkSoundName(int32_t areaMask, int32_t outfitId, int32_t leadingSlot) const
{
    // The highest area in the mask names the surface; the built-in areas share the first entry.
    const uint32_t mask = static_cast<uint32_t>(areaMask);
    const int32_t area = mask == 0 ? 0 : 31 - std::countl_zero(mask);
    std::string surface = m_navMeshStrings[static_cast<size_t>(std::max(area, c_firstSurfaceArea) - c_firstSurfaceArea)];
    if (surface.empty())
        surface = c_User3;
    // The mill outfits have their own wooden footsteps.
    if (outfitId >= 13 && outfitId <= 18 && surface == c_User10)
        surface = c_User7;
    return (leadingSlot == CharAnimSet::kJog ? m_runSounds : m_walkSounds) + surface;
}

void CharController::PlayWalkSound()
{
    ZaltAudioManager* audio = ZaltAudioManager::Singleton();
    if (audio == nullptr)
        return;
    QuorvEngine::NavMeshHit hit;
    if (!QuorvEngine::NavMesh::SamplePosition(entity()->transform()->position(), hit, 0.1f, QuorvEngine::NavMesh::AllAreas))
        return;
    int32_t outfitId = 0;
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameDataManager != nullptr)
        outfitId = master->m_gameDataManager->GetCurrentOutfitID();
    ZaltAudioManager::ZaltPlayParams params = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    params.ClipName = GetWalkSoundName(hit.mask, outfitId, m_baseAnim);
    params.cueSheet = ZaltAudioManager::GLOBAL_AUDIO;
    audio->Play(std::move(params), 0, -1.0f, false);
}

bool CharController::CanWalk()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameModeManager)
        return false;
    const GameModeManager& modes = *master->m_gameModeManager;
    if (modes.CurrentMode() != eGameMode::kFreeRoam || modes.isDebug)
        return false;
    if (BrimorUI::s_inHotspotRange && master->m_inputManager)
    {
        const eInputState interact = master->m_inputManager->GetInputState(eGameInput::kInteract, true, true, true);
        if (interact == eInputState::kDown || interact == eInputState::kHeld)
            return false;
    }
    const FollowCamera* follow = master->followCamera();
    if (follow == nullptr)
        return false;
    return !follow->m_isInteractionBlocked && !follow->m_isFreelook && !modes.genericMovementBlock && !master->Paused();
}
