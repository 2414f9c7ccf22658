#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/windows/CUIEventReceiver.h"

class FreeRoamWindow;
class InputManager;
namespace QuorvEngine {
class UIWidget;
}

// The screen side the player presses in the telescope view. No screen side is ever reported here: the
// lens turns by its two arrow controls.
class TelescopeController
{
public:
    enum class eScreenSide : int32_t
    {
        kLeft = 0,
        kRight = 1,
        kNone = 2,
    };
    static inline eScreenSide m_currentScreenSidePressed = eScreenSide::kNone;
    static eScreenSide GetCurrentScreenSidePressed() { return m_currentScreenSidePressed; }
};

// The telescope's lens in a free-look view: the player turns it with the two arrows, or the story
// turns it with the event "telescope" ("rotate D [S]", "rotateabsolute A [S]", "reset", "control
// FW|User"). While the story turns it the free-roam HUD takes no input.
class Telescope : public QuorvEngine::Component
{
    QUORV_TYPE(Telescope, QuorvEngine::Component)

public:
    static constexpr std::string_view c_telescope = "telescope";
    static constexpr std::string_view c_telescopeCommandRotate = "rotate";
    static constexpr std::string_view c_telescopeCommandAbsoluteRotate = "rotateabsolute";
    static constexpr std::string_view c_telescopeCommandReset = "reset";
    static constexpr std::string_view c_telescopeCommandControlType = "control";
    static constexpr std::string_view c_ControlType1 = "FW";
    static constexpr std::string_view c_ControlType2 = "User";
    static constexpr float c_defaultSeconds = 3.0f;

    static Telescope* Singleton() { return s_telescope.get(); }
    // The singleton's lens, or none.
    static QuorvEngine::Entity* Scope();
    static void ResetStatics() { s_telescope = QuorvEngine::Ref<Telescope>(); }

    bool initialized() const;
    void init();
    void ResetRotation(bool setLocalRotation);
    void CheckInput();
    void Rotate();
    void TeleScopeCommands(const std::string& val);
    void StartRotation(float degrees, float time);
    void PlayTelescopeRotationSound();
    void StopTelescopeRotationSound();
    // The arrows' actions: each call counts as one held frame.
    void RotateLeft() { m_heldLeft = 1; }
    void RotateRight() { m_heldRight = 1; }

    float m_speed = 10.0f;
    QuorvEngine::Ref<QuorvEngine::Entity> m_bottle;
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_image;
    bool m_useInput = true;
    QuorvEngine::Ref<QuorvEngine::Entity> m_rotateLeft;
    QuorvEngine::Ref<QuorvEngine::Entity> m_rotateRight;
    QuorvEngine::Vector3 m_firstTransformRot;
    QuorvEngine::Vector3 m_originalRot;
    float m_targetZRotation = 0.0f;
    float m_timeLeft = 0.0f;
    float m_originalTime = 0.0f;
    bool m_rotating = false;
    int32_t m_heldLeft = 0;
    int32_t m_heldRight = 0;
    ZaltAudioManager::ZaltPlayParams m_telescopeRotatePerams;
    ZaltAudioManager::PlayToken* m_telescopeRotateToken = nullptr;
    uint32_t m_telescopeRotateTokenID = 0;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The story rotation is over (or cancelled): not rotating, no time left.
    void EndRotation();
    void SetLensZ(float z);

    InputManager* m_inputManager = nullptr;
    QuorvEngine::Ref<FreeRoamWindow> m_freeroamWindow;
    bool m_registered = false;

    static inline QuorvEngine::Ref<Telescope> s_telescope;
};

// One of the telescope's on-screen arrows: every frame it is held down counts as one held frame of its
// side on the telescope in view.
class TelescopeArrow : public CUIEventReceiver
{
    QUORV_TYPE(TelescopeArrow, CUIEventReceiver)

public:
    bool m_right = false;

protected:
    void Update() override;
};
