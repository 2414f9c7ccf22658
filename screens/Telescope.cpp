/*
 * Turns the telescope lens about its z axis, either while an arrow is held or as a timed turn that
 * an event command starts. Arrows only set held flags; Update reads those first and advances the
 * timed turn second. While m_useInput is true, CheckInput normally ends by dropping the timed
 * turn, so a story turn that takes time needs "control FW" before "rotate". m_rotating, m_timeLeft
 * and m_originalTime belong together and are cleared as one by EndRotation. The arrows and the
 * puzzle reach the lens through the static s_telescope, which keeps the first initialised instance
 * until that one is destroyed or the statics are reset.
 */
#include "screens/Telescope.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "audio/ZaltAudioVoice.h"
#include "camera/eAspectRatioMode.h"
#include "effects/LevelEffectServices.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIWidget.h"
#include "foundation/output/Output.h"
#include "foundation/util/MathHelpers.h"
#include "game/master/GameMaster.h"
#include "screens/FreeRoamWindow.h"
#include "story/OmbrelEventManager.h"
#include "ui/input/InputManager.h"
#include "ui/windows/CWindowManager.h"

namespace Services = LevelEffectServices;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(TelescopeArrow, "TelescopeArrow", CUIEventReceiver)
{
    type.Field("m_right", &TelescopeArrow::m_right);
}

// Settings and references are registered here; running state such as m_rotating and m_timeLeft is
// not.
QUORV_REGISTER_TYPE(Telescope, "Telescope", QuorvEngine::Component)
{
    type.Field("m_speed", &Telescope::m_speed);
    type.Field("m_bottle", &Telescope::m_bottle);
    type.Field("m_image", &Telescope::m_image);
    type.Field("m_useInput", &Telescope::m_useInput);
    type.Field("m_rotateLeft", &Telescope::m_rotateLeft);
    type.Field("m_rotateRight", &Telescope::m_rotateRight);
}

namespace {

// Into 0..360.
float Positive(float angle)
{
    // fmod keeps the sign of its first argument, so a negative angle needs one more turn: -450
    // gives -90 here and 270 on return.
    const float wrapped = std::fmod(angle, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

Vector3 Positive(const Vector3& angles) { return Vector3(Positive(angles.x), Positive(angles.y), Positive(angles.z)); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return QuorvEngine::EqualsIgnoreCase(a, b); }

// A number word of a command; missing, unparsable or not finite gives the fallback.
float NumberAt(const std::vector<std::string_view>& tokens, size_t index, float fallback)
{
    float value = 0.0f;
    // The finite check keeps an infinity or NaN out of the lens angle and the turn time.
    if (index >= tokens.size() || !Services::ParseFloat(tokens[index], value) || !std::isfinite(value))
        return fallback;
    return value;
}

void Show(const QuorvEngine::Ref<QuorvEngine::Entity>& part, bool show)
{
    // The state is compared first because CheckInput asks for both arrows every frame.
    if (part && part->activeSelf() != show)
        part->SetActive(show);
}

}  // namespace

QuorvEngine::Entity* Telescope::Scope() { return s_telescope ? s_telescope->m_bottle.get() : nullptr; }

bool Telescope::initialized() const { return m_inputManager != nullptr && m_freeroamWindow && s_telescope; }

// May run more than once: from Awake, and again from StartRotation while something it looks up is
// still missing. m_registered keeps the callback from being added twice, and a second telescope
// does not replace the one already in s_telescope.
void Telescope::init()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    m_inputManager = master->m_inputManager.get();
    if (!m_registered)
        if (OmbrelEventManager* events = Services::Events())
        {
            events->RegisterCallback(c_telescope, OmbrelEventManager::EventCallback::Of(this, &Telescope::TeleScopeCommands));
            m_registered = true;
        }
    if (CWindowManager* windows = CWindowManager::Singleton())
        m_freeroamWindow = QuorvEngine::Ref<FreeRoamWindow>(windows->GetWindow<FreeRoamWindow>(FreeRoamWindow::c_windowName));
    if (!s_telescope)
        s_telescope = QuorvEngine::Ref<Telescope>(this);
}

void Telescope::Awake()
{
    init();
    const float restZ = m_bottle ? Positive(m_bottle->transform()->eulerAngles().z) : -180.0f;
    m_firstTransformRot = Vector3(0.0f, 0.0f, restZ);
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        const eAspectRatioMode mode = windows->GetCurrentAspectRatio();
        // In these two modes the image becomes 950 by 950 and the whole object grows by 1.1 in x
        // and y; other modes keep the size they came with.
        if (mode == eAspectRatioMode::kTwentyOneByNine || mode == eAspectRatioMode::kTwelveHalfByNine)
        {
            if (m_image)
                m_image->SetDimensions(950, 950);
            transform()->SetLocalScale(Vector3(1.1f, 1.1f, 1.0f));
        }
    }
    m_telescopeRotatePerams = ZaltAudioManager::ZaltPlayParams("FreelookRotate", "SFX", nullptr, ZaltAudioManager::ePriorityLevel::High, 1.0f, 0,
                                                               1.0f, false, std::string(), 0.0f, std::string(), std::string(), nullptr);
    // Comes last because it puts the lens at m_firstTransformRot, which is worked out above.
    ResetRotation(true);
}

void Telescope::OnDestroy()
{
    // The callback is bound to this object, so it has to be removed before the object is gone.
    if (m_registered)
        if (OmbrelEventManager* events = Services::Events())
            events->RemoveCallback(c_telescope, OmbrelEventManager::EventCallback::Of(this, &Telescope::TeleScopeCommands));
    m_registered = false;
    StopTelescopeRotationSound();
    // A second telescope being destroyed must not clear the reference to the one in use.
    if (s_telescope.get() == this)
        s_telescope = QuorvEngine::Ref<Telescope>();
}

void Telescope::EndRotation()
{
    m_rotating = false;
    m_timeLeft = 0.0f;
    m_originalTime = 0.0f;
}

// Replaces z and keeps x and y. m_bottle is not checked here, so callers must do that first.
void Telescope::SetLensZ(float z)
{
    const Vector3 current = m_bottle->transform()->localEulerAngles();
    m_bottle->transform()->SetLocalEulerAngles(Vector3(current.x, current.y, z));
}

// With false only the timed turn is dropped and the lens stays where it is; with true it also
// jumps back to its rest angle.
void Telescope::ResetRotation(bool setLocalRotation)
{
    EndRotation();
    if (setLocalRotation && m_bottle)
    {
        m_originalRot = m_firstTransformRot;
        m_bottle->transform()->SetLocalEulerAngles(m_firstTransformRot);
        m_targetZRotation = 0.0f;
    }
}

void Telescope::Update()
{
    CheckInput();
    Rotate();
}

void Telescope::LateUpdate()
{
    // Input is switched off anew each frame of a timed turn. Rotate clears m_rotating before it
    // hands input back, so this does not undo that in the same frame.
    if (m_rotating && m_freeroamWindow)
        m_freeroamWindow->SetAcceptingInput(false);
}

void Telescope::CheckInput()
{
    if (m_inputManager == nullptr || !m_useInput)
    {
        Show(m_rotateLeft, false);
        Show(m_rotateRight, false);
        return;
    }
    Show(m_rotateLeft, true);
    Show(m_rotateRight, true);
    switch (TelescopeController::GetCurrentScreenSidePressed())
    {
        case TelescopeController::eScreenSide::kRight: m_heldRight = 1; break;
        case TelescopeController::eScreenSide::kLeft: m_heldLeft = 1; break;
        default: break;
    }
    // The flags are copied and cleared together, so an arrow must set its flag again each frame or
    // the lens stops. They are set to 1 and not added up, so repeated calls within a frame turn
    // the lens no faster.
    const int32_t left = m_heldLeft;
    const int32_t right = m_heldRight;
    m_heldLeft = 0;
    m_heldRight = 0;
    // Both arrows at once cancel out.
    if (left != 0 && right != 0)
        return;
    const float direction = left != 0 ? -static_cast<float>(left) : static_cast<float>(right);
    // With m_speed 10 and a frame of 0.02 s, right gives a step of 0.2 and takes the lens from 45
    // to 44.8; left gives -0.2 and 45.2. No arrow gives 0, which stops the sound.
    const float step = direction * m_speed * QuorvEngine::Time::deltaTime();
    if (step != 0.0f)
        PlayTelescopeRotationSound();
    else
        StopTelescopeRotationSound();
    if (m_bottle)
        SetLensZ(m_bottle->transform()->localEulerAngles().z - step);
    // While the player has the lens the story does not turn it.
    EndRotation();
}

void Telescope::StartRotation(float degrees, float time)
{
    // A turn under way is neither replaced nor extended: another request is dropped until it ends
    // or is cancelled.
    if (degrees == 0.0f || !m_bottle || m_rotating)
        return;
    if (!initialized())
        init();
    m_originalRot = Positive(m_bottle->transform()->localEulerAngles());
    // Left unwrapped on purpose of the interpolation in Rotate: 350 plus 20 gives 370, a turn of
    // 20 through zero. Wrapped to 10, the lens would travel 340 degrees the other way.
    m_targetZRotation = m_originalRot.z + degrees;
    m_rotating = true;
    // EndRotation leaves m_timeLeft at zero, so with no turn running the sum is just the time
    // asked for.
    m_timeLeft = m_timeLeft + time;
    m_originalTime = m_timeLeft;
    CommonTools::Output::Msg(fmt::format("Telescope: the lens turns from {:.1f} to {:.1f} over {:.1f} s", m_originalRot.z,
                                         Positive(m_targetZRotation), m_originalTime));
    // Zero seconds means a jump: Rotate sets the target now and skips the branch that divides by
    // m_originalTime.
    if (m_originalTime == 0.0f)
        Rotate();
}

void Telescope::Rotate()
{
    if (!m_rotating || !m_bottle)
        return;
    PlayTelescopeRotationSound();
    if (m_originalTime > 0.0f)
    {
        // Stopping at 0 caps the fraction below at 1, so a long frame cannot carry the lens past
        // its target. From 30 to 120 over 3 s, with 2 s left, the fraction is 1/3 and the lens
        // stands at 60.
        m_timeLeft = std::max(m_timeLeft - QuorvEngine::Time::deltaTime(), 0.0f);
        const float startZ = m_originalRot.z;
        SetLensZ(startZ + (m_targetZRotation - startZ) * (1.0f - m_timeLeft / m_originalTime));
        if (m_timeLeft <= 0.0f)
        {
            EndRotation();
            if (m_freeroamWindow)
                m_freeroamWindow->SetAcceptingInput(true);
            StopTelescopeRotationSound();
        }
        return;
    }
    SetLensZ(m_targetZRotation);
    EndRotation();
}

void Telescope::TeleScopeCommands(const std::string& val)
{
    // Split at single blanks, empty parts kept, so "rotate  90" reads no number.
    std::vector<std::string_view> tokens;
    std::string_view rest(val);
    for (size_t blank = rest.find(' '); blank != std::string_view::npos; blank = rest.find(' '))
    {
        tokens.push_back(rest.substr(0, blank));
        rest.remove_prefix(blank + 1);
    }
    tokens.push_back(rest);
    // Unknown words are skipped until the first known command, and only that one runs, since each
    // branch returns.
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const std::string_view token = tokens[i];
        if (EqualsIgnoringCase(token, c_telescopeCommandRotate))
        {
            // A positive turn goes the way of the right arrow.
            const float degrees = NumberAt(tokens, i + 1, 0.0f);
            // With the lens at 30, "rotate 90" passes -90, so the target is -60, logged as 300.
            // Without a second number the turn takes c_defaultSeconds.
            if (degrees != 0.0f)
                StartRotation(-degrees, NumberAt(tokens, i + 2, c_defaultSeconds));
            return;
        }
        if (EqualsIgnoringCase(token, c_telescopeCommandAbsoluteRotate))
        {
            if (m_bottle)
            {
                // The number is the z angle itself, so its sign is not flipped as for "rotate".
                // Both angles are wrapped first: -90 asks for 270, and a missing number asks for
                // 0.
                const float from = Positive(m_bottle->transform()->localEulerAngles().z);
                const float degrees = MathHelpers::MinimumAngle(from, Positive(NumberAt(tokens, i + 1, 0.0f)), 360.0f);
                if (degrees != 0.0f)
                    StartRotation(degrees, NumberAt(tokens, i + 2, c_defaultSeconds));
            }
            return;
        }
        if (EqualsIgnoringCase(token, c_telescopeCommandReset))
        {
            ResetRotation(true);
            return;
        }
        if (EqualsIgnoringCase(token, c_telescopeCommandControlType))
        {
            // A missing or unknown word leaves m_useInput as it was.
            const std::string_view who = i + 1 < tokens.size() ? tokens[i + 1] : std::string_view();
            if (EqualsIgnoringCase(who, c_ControlType1))
                m_useInput = false;
            else if (EqualsIgnoringCase(who, c_ControlType2))
                m_useInput = true;
            return;
        }
    }
}

void Telescope::PlayTelescopeRotationSound()
{
    ZaltAudioManager* audio = ZaltAudioManager::Singleton();
    if (audio == nullptr || !entity()->activeInHierarchy())
        return;
    // Called on every frame of a turn, so a voice that still exists is left to play and not
    // started again.
    if (m_telescopeRotateToken != nullptr && m_telescopeRotateToken->GetVoice(m_telescopeRotateTokenID) != nullptr)
        return;
    m_telescopeRotateTokenID = audio->PlaySound(m_telescopeRotatePerams, m_telescopeRotateToken, m_telescopeRotateTokenID, 0, -1.0f, false);
}

void Telescope::StopTelescopeRotationSound()
{
    if (m_telescopeRotateToken == nullptr)
        return;
    if (ZaltAudioVoice* voice = m_telescopeRotateToken->GetVoice(m_telescopeRotateTokenID))
        voice->Stop(m_telescopeRotateTokenID, -1.0f);
    // With the token dropped, the calls that CheckInput makes on idle frames return at once.
    m_telescopeRotateToken = nullptr;
}

void TelescopeArrow::Update()
{
    CUIEventReceiver::Update();
    // Looked up each frame and not kept, so an arrow can exist before the telescope does or
    // outlast it.
    Telescope* telescope = Telescope::Singleton();
    if (!m_isPressed || telescope == nullptr)
        return;
    if (m_right)
        telescope->RotateRight();
    else
        telescope->RotateLeft();
}
