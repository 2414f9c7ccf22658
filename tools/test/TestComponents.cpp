/*
 * Holds small components for trying out parts of the game in test scenes. One compares a plain
 * animation with one whose movement comes from motion data, two react to game buttons to query
 * achievements or to save and load, two keep an object moving, and the last prepares a location
 * scene and switches to it after a long wait. Each keeps its own state and is driven by its
 * Update; the two button testers share TesterInput. The motion data tester checks its set-up once
 * in Awake and stays idle if that fails.
 */
#include "tools/test/TestComponents.h"

#include <cmath>

#include "actors/CharController.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/assets/AssetObjects.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateModel.h"
#include "timeline/RootMotionData.h"
#include "ui/input/InputManager.h"

using CommonTools::Output;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(MotionDataTester, "MotionDataTester", QuorvEngine::Component)
{
    type.Field("normal", &MotionDataTester::normal);
    type.Field("usingMotionData", &MotionDataTester::usingMotionData);
    type.Field("motionDataTextAsset", &MotionDataTester::motionDataTextAsset);
    type.Field("frameCheckValue", &MotionDataTester::frameCheckValue);
    type.Field("useMotionCharacterController", &MotionDataTester::useMotionCharacterController);
    type.Field("usesAbsolutePositon", &MotionDataTester::usesAbsolutePositon);
}
QUORV_REGISTER_TYPE(AchievementTester, "AchievementTester", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(SaveTester, "SaveTester", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(MoveSpheres, "MoveSpheres", QuorvEngine::Component)
{
    type.Field("m_pos0", &MoveSpheres::m_pos0);
    type.Field("m_pos1", &MoveSpheres::m_pos1);
    type.Field("m_speed", &MoveSpheres::m_speed);
}
QUORV_REGISTER_TYPE(Tumble, "Tumble", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(TestSceneLoader, "TestSceneLoader", QuorvEngine::Component)
{
    type.Field("m_rootObject", &TestSceneLoader::m_rootObject);
}

namespace {

// The R key, which the engine's key list does not name.
constexpr int32_t c_keyR = 'r';

bool Pressed(const InputManager& input, eGameInput which) { return input.GetInputState(which) == eInputState::kDown; }

// The game master and its input manager, with the errors the testers report for either missing.
InputManager* TesterInput(GameMaster*& master)
{
    // Both callers run this before they look at a button, so a missing master or input manager is
    // reported on every frame for as long as it is missing. When only the input manager is
    // missing, master is still filled in although the result is null.
    master = GameMaster::Instance();
    if (master == nullptr)
    {
        Output::ErrorMsg("ERROR! Gamemaster is Null!");
        return nullptr;
    }
    if (!master->m_inputManager)
    {
        Output::ErrorMsg("ERROR! Input Manager is Null!");
        return nullptr;
    }
    return master->m_inputManager.get();
}

}  // namespace

// --- motion data ---

MotionDataTester::MotionDataTester() = default;
// Only the set-up fields are taken over. Cached components, clip names, loaded data and the run
// state are left out, and the copy works them out again in its own Awake.
MotionDataTester::MotionDataTester(const MotionDataTester& other)
    : QuorvEngine::Component(other),
      normal(other.normal),
      usingMotionData(other.usingMotionData),
      motionDataTextAsset(other.motionDataTextAsset),
      frameCheckValue(other.frameCheckValue),
      useMotionCharacterController(other.useMotionCharacterController),
      usesAbsolutePositon(other.usesAbsolutePositon)
{
}
MotionDataTester::~MotionDataTester() = default;

// Update and Reset return at once while m_valid is false. That is why the helpers below use the
// motion data and the moved object without testing them.
void MotionDataTester::Awake() { m_valid = CheckSetUp(); }

bool MotionDataTester::CheckSetUp()
{
    QuorvEngine::Entity* plain = normal.get();
    QuorvEngine::Entity* moved = usingMotionData.get();
    if (plain == nullptr || moved == nullptr)
    {
        Output::ErrorMsg("Both the normal object using a normal animation and one that's using motion data need to be set");
        return false;
    }
    m_normalAnimComp = plain->GetComponent<QuorvEngine::Animation>();
    m_mdAnimComp = moved->GetComponent<QuorvEngine::Animation>();
    // Both default clips must be present because the names and the length used later are read from
    // the moved object's clip.
    if (!m_normalAnimComp || !m_mdAnimComp || !m_normalAnimComp->clip || !m_mdAnimComp->clip)
    {
        Output::ErrorMsg("The normal object requires an animation component and an animation assigned to it's default clip");
        return false;
    }
    if (!motionDataTextAsset)
    {
        Output::ErrorMsg("The motionDataTextAsset has to be set and matching the anim that the usingMotionData object is using by default");
        return false;
    }
    m_motionData = DataEditor::JsonSerializer::DeserializeJsonObject<EngineData::RootMotionData>(motionDataTextAsset->text());
    if (!m_motionData)
    {
        Output::ErrorMsg("Motion Data failed to load");
        return false;
    }
    QuorvEngine::AnimationClip* clip = m_mdAnimComp->clip.get();
    m_mdClipName = clip->name();
    m_mdClipLength = clip->length;
    // The moved object may play a clip with the root movement cut out, and the plain one its full
    // counterpart: "Walk.stripped" here gives "Walk" for the plain object. A name without the
    // marker is used for both.
    const size_t cut = m_mdClipName.find(".stripped");
    m_normalClipName = cut == std::string::npos ? m_mdClipName : m_mdClipName.substr(0, cut);
    m_mdCharController = moved->GetComponent<CharController>();
    for (QuorvEngine::Animation* animation : {m_normalAnimComp.get(), m_mdAnimComp.get()})
    {
        animation->wrapMode = QuorvEngine::WrapMode::Loop;
        // Each state has a wrap mode of its own, so the states that already exist are set along
        // with the component.
        for (int32_t i = 0; i < animation->stateCount(); ++i)
            animation->GetStateAt(i)->wrapMode = QuorvEngine::WrapMode::Loop;
    }
    // Has to come last, since it needs the loaded motion data and both clip names.
    ResetObjects();
    return true;
}

void MotionDataTester::SetBoth(float time, float speed, bool play)
{
    struct
    {
        QuorvEngine::Animation* animation;
        const std::string& clip;
    } both[] = {{m_normalAnimComp.get(), m_normalClipName}, {m_mdAnimComp.get(), m_mdClipName}};
    for (const auto& side : both)
    {
        if (side.animation == nullptr)
            continue;
        // Play goes before the state is changed, so the time and speed set below are the ones that
        // stand. A speed of 0 then holds the pose at that time.
        if (play)
            side.animation->Play(side.clip);
        if (QuorvEngine::AnimationState* state = side.animation->GetState(side.clip))
        {
            state->time = time;
            state->speed = speed;
        }
    }
}

void MotionDataTester::SetSpeeds(float speed, bool play)
{
    // Unlike SetBoth this writes no time, so a pause does not send either animation back to a set
    // point.
    for (QuorvEngine::Animation* animation : {m_normalAnimComp.get(), m_mdAnimComp.get()})
    {
        const std::string& clip = animation == m_mdAnimComp.get() ? m_mdClipName : m_normalClipName;
        if (play)
            animation->Play(clip);
        if (QuorvEngine::AnimationState* state = animation->GetState(clip))
            state->speed = speed;
    }
}

void MotionDataTester::PlaceAt(float time)
{
    QuorvEngine::Transform* moved = usingMotionData->transform();
    // The place depends only on time, not on where the object was. The m_last values record it, so
    // that the controller branch of Update can later turn by differences from this point.
    m_lastEulerRot = m_motionData->GetRotationAtTime(time);
    m_lastPos = m_motionData->GetPositionAtTime(time);
    m_lastRot = Quaternion::Euler(m_lastEulerRot);
    moved->SetPosition(m_lastPos);
    moved->SetRotation(m_lastRot);
}

void MotionDataTester::ResetObjects()
{
    PlaceAt(0.0f);
    SetBoth(0.0f, 0.0f, true);
}

void MotionDataTester::Reset()
{
    if (!m_valid)
        return;
    // Both frame values go back to -1, which stands for no frame asked for; a number that was
    // checked before the reset then counts as new again.
    m_animTime = m_lastAnimTime = 0.0f;
    m_currState = eState::kWaiting;
    frameCheckValue = m_lastFrameCheckValue = -1;
    ResetObjects();
}

void MotionDataTester::Update()
{
    if (!m_valid)
        return;
    if (QuorvEngine::Input::GetKeyUp(QuorvEngine::KeyCode::Space))
    {
        // Space starts the run from waiting as well as from paused, and pauses it only while
        // running. Play is called just for the start.
        const bool run = m_currState != eState::kRunning;
        m_currState = run ? eState::kRunning : eState::kPaused;
        SetSpeeds(run ? 1.0f : 0.0f, run);
        return;
    }
    if (QuorvEngine::Input::GetKeyUp(c_keyR))
    {
        Reset();
        return;
    }
    QuorvEngine::AnimationState* mdState = m_mdAnimComp->GetState(m_mdClipName);
    if (m_currState != eState::kRunning)
    {
        // A frame can be inspected only while the run is stopped. The comparison with the last
        // value poses it once per change instead of on every frame.
        if (frameCheckValue >= 0 && frameCheckValue != m_lastFrameCheckValue)
        {
            // Frame numbers count 30 to the second, so frame 45 is shown at 1.5 seconds.
            m_animTime = static_cast<float>(frameCheckValue) / 30.0f;
            SetBoth(m_animTime, 0.0f, true);
            PlaceAt(m_animTime);
            m_lastFrameCheckValue = frameCheckValue;
        }
        return;
    }
    // A clip of no length is treated as one second long, because fmod with a divisor of 0 gives
    // NaN, which would end up in the object's position and rotation.
    const float length = m_mdClipLength > 0.0f ? m_mdClipLength : 1.0f;
    QuorvEngine::Transform* moved = usingMotionData->transform();
    if (usesAbsolutePositon)
    {
        m_animTime = mdState != nullptr ? mdState->time : 0.0f;
        // A looping state's time may run past the clip's end: 5.5 seconds in a clip of 2 seconds
        // is looked up at 1.5.
        const float t = std::fmod(m_animTime, length);
        moved->SetRotation(Quaternion::Euler(m_motionData->GetRotationAtTime(t)));
        moved->SetPosition(m_motionData->GetPositionAtTime(t));
        return;
    }
    m_animTime = std::fmod(mdState != nullptr ? mdState->time : 0.0f, length);
    // Inside one pass the time only grows, so a smaller one means a new pass. With a length of 2,
    // a last time of 1.9 and a state time of 2.1, the remainder is 0.1.
    if (m_animTime < m_lastAnimTime)
    {
        // The clip wrapped: the turn left to its end carries over, and the data starts afresh.
        const Vector3 endEuler = m_motionData->GetRotationAtTime(length);
        // If the data stood at 80 degrees on the last step and ends at 90, the missing 10 are
        // turned here. The next difference is then measured from the data's first rotation, not
        // from 90.
        moved->SetRotation(moved->rotation() * Quaternion::Euler(endEuler - m_lastEulerRot));
        m_lastRot = moved->rotation();
        m_lastEulerRot = endEuler;
        m_lastPos = m_motionData->GetFirstPosition();
        m_lastEulerRot = m_motionData->GetFirstRotation();
    }
    if (!m_mdCharController || !useMotionCharacterController)
    {
        // Without the controller the object is placed outright, which also replaces the rotation
        // and the m_last values set by the wrap step above.
        PlaceAt(m_animTime);
    }
    else
    {
        // With the controller in use the data is only recorded; how the controller follows is open.
        const Vector3 euler = m_motionData->GetRotationAtTime(m_animTime);
        // Turning by the difference keeps the heading gathered over earlier passes: data going
        // from 30 to 34 degrees adds 4 to whatever the object has now.
        moved->SetRotation(moved->rotation() * Quaternion::Euler(euler - m_lastEulerRot));
        m_lastPos = m_motionData->GetPositionAtTime(m_animTime);
        m_lastRot = moved->rotation();
        m_lastEulerRot = euler;
    }
    // Kept for the wrap test of the next frame. Only this relative path reaches it; the absolute
    // one returns earlier.
    m_lastAnimTime = m_animTime;
}

// --- achievements and saves ---

void AchievementTester::Update()
{
    GameMaster* master = nullptr;
    InputManager* input = TesterInput(master);
    if (input == nullptr || !Pressed(*input, eGameInput::kActionLeft))
        return;
    // Checked only after the button, so the message appears once per press and not on every frame.
    if (!OmbrelUserManager::HasValidUser())
    {
        Output::ErrorMsg("ERROR! No User Logged In!");
        return;
    }
    if (master->m_achievementManager)
    {
        Output::Msg("================================= Getting Achievements! =================================");
        Output::ErrorMsg("Not Implemented!");
    }
}

void SaveTester::Update()
{
    GameMaster* master = nullptr;
    InputManager* input = TesterInput(master);
    if (input == nullptr)
        return;
    const bool load = Pressed(*input, eGameInput::kActionDown);
    // Loading wins when both buttons go down in the same frame, so one press cannot both overwrite
    // the slot and read it.
    const bool save = !load && Pressed(*input, eGameInput::kActionUp);
    if (!load && !save)
        return;
    GameDataSaveManager* saves = master->m_saveManager.get();
    if (saves == nullptr)
    {
        Output::ErrorMsg("ERROR! No Save Manager present!");
        return;
    }
    if (load)
    {
        // The flag is static and so applies to every load; it is lowered again as soon as the call
        // returns, to keep later loads from printing.
        GameStateModel::s_PrintLoadedDifferences = true;
        saves->LoadFromSlot(1);
        GameStateModel::s_PrintLoadedDifferences = false;
    }
    else
    {
        saves->SaveToSlot(1);
    }
}

// --- movers ---

void MoveSpheres::Update()
{
    // m_speed is in radians per second, so one trip there and back takes 2 pi / m_speed seconds.
    // At m_currentPos 0 the sine gives t = 0.5, halfway between the points; at pi / 2 it gives 1,
    // which is m_pos1.
    m_currentPos += m_speed * QuorvEngine::Time::deltaTime();
    const float t = QuorvEngine::Mathf::Clamp01(std::sin(m_currentPos) * 0.5f + 0.5f);
    transform()->SetPosition(m_pos0 + (m_pos1 - m_pos0) * t);
}

void Tumble::Update()
{
    // The angles are summed in m_eulers and the rotation is built afresh from them each frame,
    // instead of being read back from the transform. Scaling by the frame time keeps the speed the
    // same at any frame rate.
    const float dt = QuorvEngine::Time::deltaTime();
    m_eulers.x += c_xSpeed * dt;
    m_eulers.z += c_zSpeed * dt;
    transform()->SetLocalRotation(Quaternion::Euler(m_eulers));
}

// --- the location scene loader ---

void TestSceneLoader::SetLocationMainCamera(QuorvEngine::Camera* camera)
{
    // Stored before the event goes out, so listeners that read the field find the new camera.
    m_locationMainCamera = camera;
    LocationCameraChangedEvent.Invoke();
}

void TestSceneLoader::Start()
{
    // The base camera is the one on this component's own node. If there is none, the copying of
    // settings is skipped and SetLocationActive has no base camera to switch.
    m_origCamera = entity()->GetComponent<QuorvEngine::Camera>();
    StartCoroutine(CR_WaitAFrame());
}

QuorvEngine::Routine TestSceneLoader::CR_WaitAFrame() { co_await QuorvEngine::NextFrame{}; }

void TestSceneLoader::Update()
{
    QuorvEngine::Entity* root = m_rootObject.get();
    if (root == nullptr)
        return;
    // Runs once, on the first frame that has a root. The root is put at the origin with unit scale
    // and no rotation, its cameras are set up, and then it is hidden again.
    if (m_state == 0)
    {
        root->transform()->SetLocalPosition(Vector3::zero);
        root->transform()->SetLocalScale(Vector3::one);
        root->transform()->SetLocalRotation(Quaternion::identity);
        root->SetActive(true);
        // Must come before SetLocationActive, which finds the camera to switch in
        // m_locationMainCamera.
        InitLocationCamera();
        m_state = 1;
        SetLocationActive(false);
        root->SetActive(false);
        return;
    }
    // Counts updates, not time: from 1 to 5000 takes 4999 of them, about 83 seconds at 60 frames
    // per second. The jump to 5005 puts the state beyond this test, so the location is switched on
    // only once. While the root is missing the count stands still.
    if (m_state <= 4999)
    {
        ++m_state;
        if (m_state == 5000)
        {
            root->SetActive(true);
            SetLocationActive(true);
            m_state = 5005;
        }
    }
}

void TestSceneLoader::InitLocationCamera()
{
    std::vector<QuorvEngine::Camera*> cameras = m_rootObject->GetComponentsInChildren<QuorvEngine::Camera>(true);
    // Without a camera nothing is stored and no event is sent.
    if (cameras.empty())
        return;
    SetLocationMainCamera(cameras.front());
    if (cameras.size() > 1)
    {
        Output::WarningMsg(fmt::format("The {} location scene contained more than 1 camera. The first camera found will be used as "
                                       "this location's main camera.",
                                       m_rootObject->name()));
        // Starts at 1 so that the chosen camera keeps its listener. The other cameras lose only
        // theirs and stay in the scene.
        for (size_t i = 1; i < cameras.size(); ++i)
            if (QuorvEngine::AudioListener* listener = cameras[i]->entity()->GetComponent<QuorvEngine::AudioListener>())
                QuorvEngine::DestroyImmediate(listener);
    }
    if (QuorvEngine::Camera* location = m_locationMainCamera.get())
        ApplyFablewickCameraSettings(location);
}

void TestSceneLoader::ApplyFablewickCameraSettings(QuorvEngine::Camera* location) const
{
    const QuorvEngine::Camera* base = m_origCamera.get();
    // The location camera then keeps the settings it was authored with. Otherwise only the six
    // below are taken over; its position and all its other settings remain its own.
    if (base == nullptr)
    {
        Output::WarningMsg("The Fablewick base camera was not cached on the PlotloomClient, thus copying camera settings to the location "
                           "camera is being skipped.");
        return;
    }
    location->backgroundColor = base->backgroundColor;
    location->cullingMask = base->cullingMask;
    location->renderingPath = base->renderingPath;
    location->targetTexture = base->targetTexture;
    location->useOcclusionCulling = base->useOcclusionCulling;
    location->allowHDR = base->allowHDR;
}

void TestSceneLoader::SetLocationActive(bool active)
{
    // The active scene changes even when the location has no camera; going inactive hands it back
    // to the engine's entry scene.
    if (QuorvEngine::Engine* engine = QuorvEngine::Engine::Current())
        engine->SetActiveScene(active ? m_rootObject->scene() : engine->entryScene());
    QuorvEngine::Camera* location = m_locationMainCamera.get();
    // Returning here leaves the base camera on and tagged, so there is still a view when the
    // location brings no camera of its own.
    if (location == nullptr)
        return;
    for (QuorvEngine::Camera* camera : m_rootObject->GetComponentsInChildren<QuorvEngine::Camera>(true))
        camera->entity()->SetActive(active);
    location->entity()->SetActive(active);
    if (QuorvEngine::Camera* base = m_origCamera.get())
    {
        // The two sides trade places: while the location is up, the base camera gives up the
        // MainCamera tag and is switched off, and both are restored when the location goes down.
        base->entity()->SetTag(active ? "Untagged" : "MainCamera");
        base->entity()->SetActive(!active);
    }
}
