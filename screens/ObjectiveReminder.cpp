/*
 * Turns a static request flag into an over-the-shoulder look at the objective text. On each frame
 * Update passes the flag to HandleCameraZoom, which weighs it against the character's animation
 * state and starts either the entering or the leaving side. Each side plays an animation and runs
 * one coroutine, whose handle is kept in savedCo so that the next side can stop it. The entering
 * coroutine locks the camera only after the enter animation has gone far enough, so cameraLocked
 * tells an early exit from a full one. The text itself is drawn into one reused texture, on
 * objective changes and again on each entry.
 */
#include "screens/ObjectiveReminder.h"

#include <algorithm>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "camera/CameraUtils.h"
#include "camera/FollowCamera.h"
#include "engine/anim/AnimationState.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/PostProcessingProfile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "screens/JournalWindow.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/LevelObject.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/TextWriter.h"

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(QuennaReminderDisplay, "QuennaReminderDisplay", QuorvEngine::Component)
{
    type.Field("m_reminderRenderer", &QuennaReminderDisplay::m_reminderRenderer);
}

QUORV_REGISTER_TYPE(ObjectiveReminder, "ObjectiveReminder", QuorvEngine::Component)
{
    type.Field("charController", &ObjectiveReminder::charController);
    type.Field("m_reminderDisplay", &ObjectiveReminder::m_reminderDisplay);
    type.Field("c_fadeTimeMax", &ObjectiveReminder::c_fadeTimeMax);
}

const Vector3 ObjectiveReminder::c_defaultShoulderPosition{0.5379982f, 1.645f, -0.2383408f};
const Vector3 ObjectiveReminder::c_defaultShoulderEuler{11.0918f, -56.7855f, -0.2087f};

namespace {

using Anim = CharAnimSet;

GameMaster* Master() { return GameMaster::Instance(); }

// Returns null while there is no game master or it has no mode manager, so callers test the
// result.
GameModeManager* Modes()
{
    GameMaster* master = Master();
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

void SetBlockInput(bool block)
{
    if (GameModeManager* modes = Modes())
        modes->blockInput = block;
}

// HandleCameraZoom uses this twice: to avoid starting a second entry while a look is playing, and
// to tell a running look from a camera lock that has outlived its animation.
bool IsObjectiveLook(int32_t state)
{
    return state == Anim::kObjectiveLookEnter || state == Anim::kObjectiveLookExit || state == Anim::kObjectiveLookHold;
}

}  // namespace

// ------------------------------------------------------------------------------------------ display

void QuennaReminderDisplay::SetReminder(QuorvEngine::RenderTexture* texture)
{
    QuorvEngine::Renderer* renderer = m_reminderRenderer.get();
    QuorvEngine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
    if (texture == nullptr || material == nullptr || material->GetTexture("_MainTex") == texture)
        return;
    material->SetTexture("_MainTex", texture);
}

void QuennaReminderDisplay::SetAlpha(float alpha)
{
    QuorvEngine::Renderer* renderer = m_reminderRenderer.get();
    QuorvEngine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
    if (material == nullptr)
        return;
    QuorvEngine::Color color = material->GetColor("_Color");
    // The exact comparison is enough here: it only skips the write when the material already holds
    // this very value.
    if (color.a == alpha)
        return;
    color.a = alpha;
    material->SetColor("_Color", color);
}

// A missing renderer or material reads as 0, a value the reminder itself does not set, since its
// own alphas run from 0.5 to 1.
float QuennaReminderDisplay::Alpha() const
{
    const QuorvEngine::Renderer* renderer = m_reminderRenderer.get();
    const QuorvEngine::Material* material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    return material != nullptr ? material->GetColor("_Color").a : 0.0f;
}

// ------------------------------------------------------------------------------------------ statics

bool ObjectiveReminder::ReminderBarred()
{
    const GameMaster* master = Master();
    // Without a master or game data nothing is barred, so the episode rules apply only once that
    // data exists.
    if (master == nullptr || !master->m_gameDataManager)
        return false;
    const GameDataManager& data = *master->m_gameDataManager;
    const int32_t episode = data.currentEpisodeNumber();
    if (episode == 4)
        return true;
    // The scene name counts only in episode 1 and its case is ignored: "e1_s08" is barred in
    // episode 1 but not in episode 2.
    return episode == 1 && data.currentScene != nullptr && QuorvEngine::EqualsIgnoreCase(data.currentScene->nodeName, "E1_S08");
}

// This assigns the result instead of only setting true, so a request made where the reminder is
// barred also clears an earlier one.
void ObjectiveReminder::EnterObjectiveReminder() { m_inObjectiveReminder = !ReminderBarred(); }

void ObjectiveReminder::ExitObjectiveReminder() { m_inObjectiveReminder = false; }

// Both flags are static and outlive any single component, so destroying the character does not
// clear them.
void ObjectiveReminder::ResetStatics()
{
    m_inObjectiveReminder = false;
    cameraLocked = false;
}

// ------------------------------------------------------------------------------------------ lifecycle

void ObjectiveReminder::Start()
{
    GameMaster* master = Master();
    if (master != nullptr && master->m_gameStateManager)
    {
        master->m_gameStateManager->OnObjectiveChange.Subscribe(this, &ObjectiveReminder::SetObjectiveText);
        // Remembered so that OnDestroy unsubscribes only if this subscription was really made.
        m_subscribed = true;
    }
    if (QuorvEngine::Camera* camera = BrimorMainCamera::main())
    {
        // References that are already set are kept; the lookups here and below only fill the empty
        // ones.
        if (!mainCamTrans)
            mainCamTrans = QuorvEngine::Ref<QuorvEngine::Transform>(camera->transform());
        if (!mainCam)
            mainCam = QuorvEngine::Ref<QuorvEngine::Camera>(camera);
        // A first value for the view to return to; CameraCutIn takes a new one at each entry.
        fovSave = camera->fieldOfView;
        if (!m_postProcessingBehaviour)
            m_postProcessingBehaviour =
                QuorvEngine::Ref<QuorvEngine::PostProcessingBehaviour>(camera->entity()->GetComponent<QuorvEngine::PostProcessingBehaviour>());
    }
    if (!charController)
        charController = QuorvEngine::Ref<CharController>(entity()->GetComponent<CharController>());
    if (!m_reminderDisplay)
        m_reminderDisplay = QuorvEngine::Ref<QuennaReminderDisplay>(entity()->GetComponent<QuennaReminderDisplay>());
    if (!shoulderCamTrans)
    {
        QuorvEngine::Transform* shoulder = transform()->Find(c_shoulderName);
        if (shoulder == nullptr)
        {
            QuorvEngine::Entity* point = QuorvEngine::Entity::Create(c_shoulderName, entity()->scene());
            shoulder = point->transform();
            // The point is parented before its pose is written, because the default position and
            // angles are relative to the character.
            shoulder->SetParent(transform(), false);
            shoulder->SetLocalPosition(c_defaultShoulderPosition);
            shoulder->SetLocalEulerAngles(c_defaultShoulderEuler);
            shoulder->SetLocalScale(Vector3::one);
        }
        shoulderCamTrans = QuorvEngine::Ref<QuorvEngine::Transform>(shoulder);
    }
    // The idle display is half visible, not hidden: c_inactiveAlpha is 0.5.
    SetDisplayAlpha(c_inactiveAlpha);
    // The static may still be true from an earlier instance, and a stale lock would make
    // HandleCameraZoom try to release a camera this one never held.
    cameraLocked = false;
    SetObjectiveText();

    using Log = BrimorRuntimeLevelBasedOperationsManager;
    // Read before LogEvent, so that registering this callback cannot influence the answer. The
    // checkpoint is performed only if entries were there beforehand.
    const bool hadEntries = !Log::s_currentEntryValues.empty();
    Log::LogEvent(entity(), Log::LogCallback::Of(this, &ObjectiveReminder::ForceOutOfReminder), 0);
    if (hadEntries)
        Log::PerformCheckpoint();
}

void ObjectiveReminder::OnDestroy()
{
    GameMaster* master = Master();
    // The master or its state manager may already be gone at teardown, in which case there is
    // nothing left to unsubscribe from.
    if (m_subscribed && master != nullptr && master->m_gameStateManager)
        master->m_gameStateManager->OnObjectiveChange.Unsubscribe(this, &ObjectiveReminder::SetObjectiveText);
    m_subscribed = false;
}

void ObjectiveReminder::Update()
{
    if (ReminderBarred())
    {
        m_inObjectiveReminder = false;
        return;
    }
    HandleCameraZoom(m_inObjectiveReminder);
    const CharController* character = charController.get();
    const QuorvEngine::AnimationState* enter = nullptr;
    // The animation is checked for validity before its state is used as an index into
    // m_animStates.
    if (character != nullptr && character->m_charAnimState == Anim::kObjectiveLookEnter && character->IsAnimValid(Anim::kObjectiveLookEnter))
        enter = character->m_animStates[static_cast<size_t>(Anim::kObjectiveLookEnter)];
    // Progress is the played fraction of the enter animation and drops to 0 in every other state.
    // CameraInSequence waits for it to reach 0.55, so a clip of 2 seconds locks the camera after
    // about 1.1 seconds. The length test prevents a division by zero.
    m_enterAnimationProgress = enter != nullptr && enter->length() > 0 ? enter->time / enter->length() : 0.0f;
}

// ------------------------------------------------------------------------------------------ text

void ObjectiveReminder::SetObjectiveText()
{
    // Created once and drawn over afterwards. The display therefore keeps the same texture, and
    // repeated SetReminder calls return without touching the material.
    if (m_objectiveTexture == nullptr)
        m_objectiveTexture = QuorvEngine::RenderTexture::Create(c_textureSize, c_textureSize, 0);
    const GameMaster* master = Master();
    TextWriter* writer = TextWriter::Instance();
    if (master != nullptr && master->m_gameStateManager && writer != nullptr)
    {
        // Leaves before the capture and before the display is updated, so the display keeps
        // whatever it already shows.
        if (master->m_gameModeManager && master->m_gameModeManager->zenJukeboxMode)
            return;
        const GameStateModel* model = master->m_gameStateManager->GetCurrentModel();
        // With no current model an empty string is still captured, so the call to the writer is
        // not skipped.
        const std::string text = model != nullptr ? OmbrelLanguage::Get(model->GetCurrentObjective()) : std::string();
        CommonTools::Output::Msg("ObjectiveReminder: objective \"" + text + "\" rendered");
        writer->CaptureText(text, m_objectiveTexture);
    }
    if (QuennaReminderDisplay* display = m_reminderDisplay.get())
        display->SetReminder(m_objectiveTexture);
}

// ------------------------------------------------------------------------------------------ frame

void ObjectiveReminder::HandleCameraZoom(bool held)
{
    GameMaster* master = Master();
    FollowCamera* follow = master != nullptr ? master->followCamera() : nullptr;
    CharController* character = charController.get();
    const GameModeManager* modes = Modes();
    // Any of these conditions drops the request instead of postponing it. Once free look ends, for
    // example, EnterObjectiveReminder has to be called again.
    if (master == nullptr || follow == nullptr || master->mainCharacter() == nullptr || follow->m_isFreelook || follow->m_isCustomizationFreeLook ||
        follow->isFreeroamStart() || character == nullptr || modes == nullptr || modes->CurrentMode() != eGameMode::kFreeRoam)
    {
        m_inObjectiveReminder = false;
        return;
    }
    const int32_t s = character->m_charAnimState;
    const CWindowManager* windows = CWindowManager::Singleton();
    const bool journalOpen = windows != nullptr && windows->IsWindowOpen(JournalWindow::c_windowName);
    bool settle = false;
    // These conditions override a held request but do not clear the flag. If the journal opens
    // during the look, the exit plays; once the journal is closed and the exit animation is over,
    // a request that still stands starts a new entry.
    if (journalOpen || follow->specificTween() != 0 || character->m_pushAnim || !held)
    {
        if (s == Anim::kObjectiveLookEnter || s == Anim::kObjectiveLookHold)
        {
            // Early means that the enter animation had not yet reached the lock point. It is read
            // before CameraCutOut, which releases the lock.
            const bool early = !cameraLocked;
            CommonTools::Output::Msg(early ? "ObjectiveReminder: leaving early" : "ObjectiveReminder: leaving");
            PlayAnimation(Anim::kObjectiveLookExit, early, false);
            SetBlockInput(false);
            CameraCutOut();
        }
        else
            settle = true;
    }
    else if (s != Anim::kBoundary && !IsObjectiveLook(s))
    {
        // Reached only with a standing request, nothing blocking it and no look playing. As soon
        // as the character is in a look state this branch is skipped, so one entry starts one
        // sequence.
        CommonTools::Output::Msg("ObjectiveReminder: entering");
        PlayAnimation(Anim::kObjectiveLookEnter, false, false);
        SetBlockInput(true);
        // Drawn again at each entry, so the text is current even if the objective changed while
        // the writer was not available.
        SetObjectiveText();
        CameraCutIn();
    }
    else
        settle = true;
    // Only a frame that started neither side goes on to the tidying below.
    if (!settle)
        return;
    if (IsObjectiveLook(s))
    {
        if (!cameraLocked)
            SetBlockInput(false);
    }
    else if (cameraLocked)
    {
        // The character has left the look without passing through the leaving branch, yet the
        // camera is still locked. A normal exit does not get here, because CameraCutOut has
        // already released it.
        SetDisplayAlpha(c_inactiveAlpha);
        SetBlockInput(false);
        UnlockCameraFromShoulder();
    }
    else
        SetBlockInput(false);
}

void ObjectiveReminder::PlayAnimation(int32_t state, bool earlyExit, bool forceOut)
{
    if (CharController* character = charController.get())
        character->LaunchObjectiveReminderMotion(state, earlyExit, forceOut);
}

// ------------------------------------------------------------------------------------------ camera

void ObjectiveReminder::StopSavedRoutine()
{
    // An id of 0 means that no routine is stored. Stopping the old one matters most on an early
    // exit: otherwise CameraInSequence could go on waiting and lock the camera after the player
    // has left.
    if (savedCo.id != 0)
        StopCoroutine(savedCo);
    savedCo = {};
}

void ObjectiveReminder::CameraCutIn()
{
    StopSavedRoutine();
    const GameMaster* master = Master();
    const FollowCamera* follow = master != nullptr ? master->followCamera() : nullptr;
    // Taken before the sequence narrows the view, as CameraCutOut restores this value. The follow
    // camera's focal length is preferred, and the main camera's present field of view is the
    // fallback.
    if (follow != nullptr && follow->m_camera != nullptr)
        fovSave = CameraUtils::GetCameraFOVFromFocalLength(follow->m_camera->focalLength, 1280.0f);
    else if (const QuorvEngine::Camera* camera = mainCam.get())
        fovSave = camera->fieldOfView;
    savedCo = StartCoroutine(CameraInSequence());
}

QuorvEngine::Routine ObjectiveReminder::CameraInSequence()
{
    SetDisplayAlpha(c_activeAlpha);
    // The wait has no time limit. It ends when Update reports enough progress, or when
    // StopSavedRoutine cancels the routine.
    while (m_enterAnimationProgress < c_lockProgress)
        co_await QuorvEngine::WaitForEndOfFrame{};
    LockCameraToShoulder();
    // Must follow the lock, because SetCameraDOF decides from cameraLocked whether the effect is
    // on.
    SetCameraDOF();
    if (QuorvEngine::Camera* camera = mainCam.get())
    {
        camera->fieldOfView = c_lockedFieldOfView;
        // Narrows the view from 10 to 9 degrees in steps of 0.0075, which takes about 134 frames,
        // or a little over 2 seconds at 60 frames per second. The step is per frame, not per
        // second. The camera is tested again after each wait as it may have gone, and the upper
        // bound ends the loop if other code widens the view.
        while (mainCam && mainCam->fieldOfView > c_zoomedFieldOfView && mainCam->fieldOfView <= c_lockedFieldOfView)
        {
            mainCam->fieldOfView -= c_zoomStep;
            co_await QuorvEngine::WaitForEndOfFrame{};
        }
    }
    co_await QuorvEngine::NextFrame{};
}

void ObjectiveReminder::CameraCutOut()
{
    StopSavedRoutine();
    savedCo = StartCoroutine(CameraOutSequence());
    // The view and the camera return at once; only the display fades, in the routine started
    // above.
    if (QuorvEngine::Camera* camera = mainCam.get())
        camera->fieldOfView = fovSave;
    if (Master() != nullptr)
        UnlockCameraFromShoulder();
}

QuorvEngine::Routine ObjectiveReminder::CameraOutSequence()
{
    // The display keeps its brightness for one second before the fade begins.
    co_await QuorvEngine::WaitForSeconds{1.0};
    float fade = c_fadeTimeMax;
    while (fade > 0.0f)
    {
        fade -= QuorvEngine::Time::deltaTime();
        // Runs from 1 down to 0, so the alpha goes from 1.0 to 0.5: halfway through a one-second
        // fade it is 0.5 + 0.5 * 0.5 = 0.75. The clamp covers the last frame, where fade can fall
        // below zero.
        const float ratio = c_fadeTimeMax > 0.0f ? std::clamp(fade / c_fadeTimeMax, 0.0f, 1.0f) : 0.0f;
        SetDisplayAlpha(c_inactiveAlpha + 0.5f * ratio);
        co_await QuorvEngine::NextFrame{};
    }
    SetDisplayAlpha(c_inactiveAlpha);
    // The routine clears its own handle at the end, so that a later StopSavedRoutine does not try
    // to stop a finished one.
    savedCo = {};
}

void ObjectiveReminder::LockCameraToShoulder()
{
    const QuorvEngine::Transform* shoulder = shoulderCamTrans.get();
    const GameMaster* master = Master();
    FollowCamera* follow = master != nullptr ? master->followCamera() : nullptr;
    if (shoulder == nullptr || follow == nullptr)
        return;
    // Saved before AimCamera changes the direction; UnlockCameraFromShoulder aims back along it.
    followCameraSave = follow->forward();
    follow->LockCameraToPoint(shoulder->position());
    follow->AimCamera(shoulder->forward());
    follow->m_isInteractionBlocked = true;
    // Read back from the follow camera instead of assumed, so a refused lock leaves the flag
    // false.
    cameraLocked = follow->m_isPointLocked;
    FreeRoamWindow::s_hideUI = true;
    CommonTools::Output::Msg(cameraLocked ? "ObjectiveReminder: camera locked to the shoulder" : "ObjectiveReminder: the shoulder lock failed");
}

void ObjectiveReminder::UnlockCameraFromShoulder()
{
    // Makes repeated calls harmless, which CameraCutOut relies on when the player leaves before
    // the lock.
    if (!cameraLocked)
        return;
    const GameMaster* master = Master();
    FollowCamera* follow = master != nullptr ? master->followCamera() : nullptr;
    if (follow == nullptr)
        return;
    follow->AimCamera(followCameraSave);
    follow->UnlockCamera();
    follow->SetCenteredAimDirection(Vector3::zero);
    follow->m_isInteractionBlocked = false;
    cameraLocked = follow->m_isPointLocked;
    // Comes after cameraLocked is updated, since that flag is what switches the depth of field off
    // here.
    SetCameraDOF();
    FreeRoamWindow::s_hideUI = false;
    CommonTools::Output::Msg("ObjectiveReminder: camera released");
}

void ObjectiveReminder::SetCameraDOF()
{
    QuorvEngine::PostProcessingBehaviour* post = m_postProcessingBehaviour.get();
    QuorvEngine::PostProcessingProfile* profile = post != nullptr ? post->profile.get() : nullptr;
    if (profile == nullptr)
        return;
    QuorvEngine::DepthOfFieldModel& dof = profile->depthOfField;
    // The three lens values are written only while locked. Turning the effect off leaves them in
    // the profile as they are.
    dof.enabled = cameraLocked;
    if (cameraLocked)
    {
        dof.focalLength = c_focalLength;
        dof.focusDistance = c_focusDistance;
        dof.aperture = c_aperture;
    }
}

void ObjectiveReminder::ForceOutOfReminder(int32_t /*ignored*/)
{
    if (!m_inObjectiveReminder)
        return;
    // Cleared first, so that the next Update does not see a standing request and enter again.
    m_inObjectiveReminder = false;
    // Goes straight to idle instead of through the exit animation. The early flag has to be worked
    // out before CameraCutOut, which may release the lock.
    PlayAnimation(Anim::kIdle, !cameraLocked, true);
    CameraCutOut();
}

void ObjectiveReminder::SetDisplayAlpha(float alpha)
{
    if (QuennaReminderDisplay* display = m_reminderDisplay.get())
        display->SetAlpha(alpha);
}
