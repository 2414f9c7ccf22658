#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace EngineData {
class RootMotionData;
}
namespace QuorvEngine {
class Animation;
class Camera;
class Entity;
class TextAsset;
}  // namespace QuorvEngine
class CharController;

// Compares an object animated normally with one moved by root-motion data from a text asset. Space
// starts and pauses both, R puts them back; a frame value shows one frame of both.
class MotionDataTester : public QuorvEngine::Component
{
    QUORV_TYPE(MotionDataTester, QuorvEngine::Component)

public:
    enum class eState : int32_t
    {
        kWaiting = 0,
        kRunning = 1,
        kPaused = 2,
    };

    MotionDataTester();
    MotionDataTester(const MotionDataTester& other);
    ~MotionDataTester() override;

    // The same as the R key.
    void Reset();
    bool setUpValid() const { return m_valid; }

    QuorvEngine::Ref<QuorvEngine::Entity> normal;
    QuorvEngine::Ref<QuorvEngine::Entity> usingMotionData;
    QuorvEngine::Ref<QuorvEngine::TextAsset> motionDataTextAsset;
    int32_t frameCheckValue = -1;
    bool useMotionCharacterController = false;
    bool usesAbsolutePositon = true;

    std::unique_ptr<EngineData::RootMotionData> m_motionData;
    std::string m_mdClipName;
    std::string m_normalClipName;
    float m_mdClipLength = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Animation> m_normalAnimComp;
    QuorvEngine::Ref<QuorvEngine::Animation> m_mdAnimComp;
    QuorvEngine::Ref<CharController> m_mdCharController;
    int32_t m_lastFrameCheckValue = -1;
    eState m_currState = eState::kWaiting;
    float m_animTime = 0.0f;
    float m_lastAnimTime = 0.0f;
    QuorvEngine::Vector3 m_lastPos;
    QuorvEngine::Quaternion m_lastRot;
    QuorvEngine::Vector3 m_lastEulerRot;

protected:
    void Awake() override;
    void Update() override;

private:
    bool CheckSetUp();
    void ResetObjects();
    void SetBoth(float time, float speed, bool play);
    void SetSpeeds(float speed, bool play);
    // The data's pose at the time on the motion-data object, remembered.
    void PlaceAt(float time);

    bool m_valid = false;
};

// The achievement path from a button press.
class AchievementTester : public QuorvEngine::Component
{
    QUORV_TYPE(AchievementTester, QuorvEngine::Component)

protected:
    void Update() override;
};

// Loads save slot 1 on the down action and saves to it on the up action.
class SaveTester : public QuorvEngine::Component
{
    QUORV_TYPE(SaveTester, QuorvEngine::Component)

protected:
    void Update() override;
};

// Moves its object back and forth between two points.
class MoveSpheres : public QuorvEngine::Component
{
    QUORV_TYPE(MoveSpheres, QuorvEngine::Component)

public:
    QuorvEngine::Vector3 m_pos0;
    QuorvEngine::Vector3 m_pos1;
    float m_speed = 0.0f;
    float m_currentPos = 0.0f;

protected:
    void Update() override;
};

// Turns its object about x and z, 10 degrees a second each.
class Tumble : public QuorvEngine::Component
{
    QUORV_TYPE(Tumble, QuorvEngine::Component)

public:
    static constexpr float c_xSpeed = 10.0f;
    static constexpr float c_zSpeed = 10.0f;
    QuorvEngine::Vector3 m_eulers;

protected:
    void Update() override;
};

// Shows a location scene with its own camera in place of the loader's, 5000 frames after preparing it.
class TestSceneLoader : public QuorvEngine::Component
{
    QUORV_TYPE(TestSceneLoader, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Entity> m_rootObject;
    QuorvEngine::Ref<QuorvEngine::Camera> m_origCamera;
    int32_t m_state = 0;

    QuorvEngine::Camera* LocationMainCamera() const { return m_locationMainCamera.get(); }
    void SetLocationMainCamera(QuorvEngine::Camera* camera);
    QuorvEngine::Event<> LocationCameraChangedEvent;

protected:
    void Start() override;
    void Update() override;

private:
    QuorvEngine::Routine CR_WaitAFrame();
    void InitLocationCamera();
    void SetLocationActive(bool active);
    void ApplyFablewickCameraSettings(QuorvEngine::Camera* location) const;

    QuorvEngine::Ref<QuorvEngine::Camera> m_locationMainCamera;
};
