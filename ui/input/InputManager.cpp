/*
 * Keeps a map from logical inputs to bindings and answers state and axis queries by walking the
 * bound pad keys, mouse inputs and keys. RestoreDefaults fills the map from a static table; the
 * debug bindings are added on request and put back after each restore. Queries read the engine,
 * the pad service, the simulated keyboard and the tool's mouse tracker at the moment of the call.
 * TakeInput stores used inputs under a frame number, and the binding, mouse and key queries
 * consult that list to turn a fresh press into a held one.
 */
#include "ui/input/InputManager.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "foundation/util/CallRecorder.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/input/MouseInputManager.h"
#include "ui/input/VirtualKeyboard.h"
#include "ui/windows/CUIManager.h"

using QuorvEngine::Input;
using QuorvEngine::KeyCode;
using QuorvEngine::TouchPhase;
using QuorvEngine::UICamera;
using QuorvEngine::Vector3;

namespace {

using J = eJoystickKey;
using M = eMouseInput;
using G = eGameInput;

constexpr int32_t K(KeyCode key) { return static_cast<int32_t>(key); }
// Scales pixels of pointer movement to axis units: 15 pixels in a frame read as 1.5, so a pointer
// axis is not confined to the range -1 to 1.
constexpr float c_mouseAxisPerPixel = 0.1f;
constexpr int32_t c_keyD = 100, c_keyW = 119, c_keyS = 115, c_keyA = 97, c_keyQ = 113, c_keyX = 120;
constexpr int32_t c_keypad3 = 259, c_keypad4 = 260, c_keypad7 = 263;
constexpr int32_t c_mouse1Key = 324, c_mouse3Key = 326;

struct DefaultBinding
{
    G input;
    std::vector<J> joystick;
    std::vector<int32_t> keys;
    std::vector<M> mouse;
};

// The default bindings, in the order each device's entries are consulted. The debug inputs 51 to 59
// and kAny have none.
const std::vector<DefaultBinding>& DefaultBindings()
{
    // Built once, on the first call. Positive and negative movement list the same stick axis,
    // because the axis value carries its own sign; only their keys differ.
    static const std::vector<DefaultBinding> s_defaults = {
        {G::kMovementXPositive, {J::kLeftStickX}, {c_keyD}, {}},
        {G::kMovementYPositive, {J::kLeftStickY}, {c_keyW}, {}},
        {G::kJog, {J::kR2}, {K(KeyCode::LeftShift)}, {}},
        {G::kSkipCutscene, {J::kR1}, {K(KeyCode::Space), K(KeyCode::Keypad0)}, {}},
        {G::kOpenPause, {J::kStart}, {K(KeyCode::Escape)}, {}},
        {G::kOpenJournal, {J::kSelect}, {K(KeyCode::Tab), K(KeyCode::End)}, {}},
        {G::kInteract, {}, {}, {M::kLeftButton}},
        {G::kInteractX, {}, {}, {M::kPositionX}},
        {G::kInteractY, {}, {}, {M::kPositionY}},
        {G::kCameraXMouse, {}, {}, {M::kPositionX}},
        {G::kCameraYMouse, {}, {}, {M::kPositionY}},
        {G::kCameraXJoy, {J::kRightStickX}, {}, {}},
        {G::kCameraYJoy, {J::kRightStickY}, {}, {}},
        {G::kCheckObjective, {J::kL2}, {c_mouse1Key}, {}},
        {G::kResetCamera, {J::kR3}, {}, {M::kMiddleButton}},
        {G::kActionUp, {J::kAction2}, {c_keyW}, {}},
        {G::kActionRight, {J::kAction3}, {c_keyD}, {}},
        {G::kActionDown, {J::kAction4}, {c_keyS}, {}},
        {G::kActionLeft, {J::kAction1}, {c_keyA}, {}},
        {G::kMenuNavigateUp, {J::kLeftStickY, J::kDPadUp}, {K(KeyCode::UpArrow), c_keyW}, {}},
        {G::kMenuNavigateDown, {J::kLeftStickY, J::kDPadDown}, {K(KeyCode::DownArrow), c_keyS}, {}},
        {G::kMenuNavigateRight, {J::kLeftStickX, J::kDPadRight}, {K(KeyCode::RightArrow), c_keyD}, {}},
        {G::kMenuNavigateLeft, {J::kLeftStickX, J::kDPadLeft}, {K(KeyCode::LeftArrow), c_keyA}, {}},
        {G::kMenuSelect, {J::kAction4}, {K(KeyCode::Return), K(KeyCode::KeypadEnter)}, {}},
        {G::kMenuBack, {J::kAction3}, {K(KeyCode::Escape), K(KeyCode::Backspace), c_mouse3Key}, {}},
        {G::kMenuTabLeft, {J::kL1}, {c_keypad7}, {}},
        {G::kMenuTabRight, {J::kR1}, {c_keypad4}, {}},
        {G::kReadPoster, {J::kAction4}, {K(KeyCode::Return), K(KeyCode::KeypadEnter), K(KeyCode::Space)}, {}},
        {G::kMenuNavigateX, {J::kLeftStickX, J::kDPadLeft}, {}, {}},
        {G::kMenuNavigateY, {J::kLeftStickY, J::kDPadUp}, {}, {}},
        {G::kBTTutorialContinue, {J::kAction4}, {K(KeyCode::Space)}, {}},
        {G::kZenMomentBack, {J::kAction3}, {K(KeyCode::Space)}, {}},
        {G::kZenAxisTriggers,
         {J::kDPadLeft, J::kDPadRight, J::kDPadUp, J::kDPadDown, J::kL2, J::kR2, J::kLeftStickX, J::kLeftStickY, J::kRightStickX,
          J::kRightStickY},
         {},
         {M::kPositionX, M::kPositionY}},
        {G::kInteractToLeave, {J::kAction4}, {}, {M::kLeftButton}},
        {G::kMovementXNegative, {J::kLeftStickX}, {c_keyA}, {}},
        {G::kMovementYNegative, {J::kLeftStickY}, {c_keyS}, {}},
        {G::kRefreshChoices, {J::kAction2}, {c_keypad3}, {}},
        {G::kSwapMajorMinor, {J::kAction1}, {K(KeyCode::LeftArrow), K(KeyCode::RightArrow)}, {}},
        {G::kEpisodeTrailer, {J::kAction2}, {}, {}},
        {G::kEpisodeChoices, {J::kAction1}, {}, {}},
        {G::kStartZenPlaylist, {J::kStart}, {}, {}},
        {G::kSkipVideo, {J::kAction3}, {K(KeyCode::Space)}, {}},
        {G::kDeleteSave, {J::kAction2}, {K(KeyCode::Delete), c_keyX}, {}},
        {G::kApplySettings, {J::kAction2}, {}, {}},
        {G::kMenuClicked, {}, {K(KeyCode::Mouse0)}, {M::kLeftButton}},
        {G::kOpenBurner, {J::kL1}, {c_keyQ}, {}},
        {G::kPostersMode, {J::kAction2}, {}, {}},
        {G::kTelescopeLeft, {J::kL1}, {c_keyA}, {}},
        {G::kTelescopeRight, {J::kR1}, {c_keyD}, {}},
    };
    return s_defaults;
}

// The engine's mouse button of a binding's button; -1 for the position inputs and kNone.
int32_t EngineMouseButton(eMouseInput input)
{
    // The engine counts right as 1 and middle as 2. Callers take -1 as the sign that there is no
    // button to query.
    switch (input)
    {
        case eMouseInput::kLeftButton: return 0;
        case eMouseInput::kMiddleButton: return 2;
        case eMouseInput::kRightButton: return 1;
        default: return -1;
    }
}

// GetKeyBinding returns a reference, so its empty answer has to be an object that outlives the
// call.
const std::shared_ptr<KeyBinding> c_noBinding;

}  // namespace

InputManager::InputManager()
{
    CallRecorder::Record("new InputManager");
    // The bindings come from the static table alone, so they can be filled before the pad service
    // exists.
    RestoreDefaults();
    JoystickInputManager::Create();
}

InputManager::~InputManager() = default;

void InputManager::Init() { JoystickInputManager::Create(); }

void InputManager::RestoreDefaults()
{
    // Drops the debug bindings and any set through SetNewKeyBinding as well. A reference obtained
    // from GetKeyBinding dangles after this; a copied shared_ptr keeps its old binding.
    m_keyBindings.clear();
    for (const DefaultBinding& entry : DefaultBindings())
    {
        auto binding = std::make_shared<KeyBinding>(entry.joystick, entry.keys, entry.mouse);
        binding->m_input = entry.input;
        m_keyBindings.emplace(entry.input, std::move(binding));
    }
    // The static table has no debug entries, so they have to be added again after the clear.
    if (m_debugInputsBound)
        BindDebugInputs();
}

void InputManager::BindDebugInputs()
{
    // Remembered so that RestoreDefaults knows to call this again.
    m_debugInputsBound = true;
    // Function keys by number: F1 is 282, F12 293.
    constexpr int32_t c_f1 = K(KeyCode::F1);
    // The offsets count from F1 at 282: adding 6 gives 288, which is F7, and adding 10 gives 292,
    // which is F11.
    static const std::pair<eGameInput, int32_t> c_debugKeys[] = {
        {G::kDebugDisplay, c_f1},          {G::kFWDebugDisplay, c_f1 + 1},         {G::kCameraControlLock, c_f1 + 2},
        {G::kFWResetUI, c_f1 + 3},         {G::kToggleFPSDisplay, c_f1 + 4},       {G::kToggleOcclusionCulling, c_f1 + 5},
        {G::kCyclePlatform, c_f1 + 6},     {G::kToggleUI1, c_f1 + 10},             {G::kToggleUI2, K(KeyCode::F12)},
    };
    for (const auto& [input, key] : c_debugKeys)
    {
        auto binding = std::make_shared<KeyBinding>(std::vector<eJoystickKey>{}, std::vector<int32_t>{key},
                                                    std::vector<eMouseInput>{});
        binding->m_input = input;
        // Indexing inserts a missing entry or overwrites an existing one. SetNewKeyBinding would
        // not do here, since it ignores inputs that have no entry yet.
        m_keyBindings[input] = std::move(binding);
    }
}

// Afterwards inputs find no binding and answer kNone or 0, except kAny, which needs none. The
// debug flag is kept, so a later RestoreDefaults brings the debug keys back too.
void InputManager::Shutdown()
{
    m_keyBindings.clear();
    // Clearing alone may keep the bucket array; this asks the map to shrink it.
    m_keyBindings.rehash(0);
}

// The reference points into the map and stays valid until that entry is erased. Its content
// changes when SetNewKeyBinding replaces the binding, so copy the shared_ptr to hold on to the
// present one.
const std::shared_ptr<KeyBinding>& InputManager::GetKeyBinding(eGameInput input) const
{
    auto found = m_keyBindings.find(input);
    return found != m_keyBindings.end() ? found->second : c_noBinding;
}

// A null binding is accepted and makes the input act as unbound, because the queries here test the
// pointer before using it. The entry itself remains, so a later call can bind the input again.
void InputManager::SetNewKeyBinding(eGameInput input, std::shared_ptr<KeyBinding> binding)
{
    auto found = m_keyBindings.find(input);
    if (found != m_keyBindings.end())
        found->second = std::move(binding);
}

void InputManager::BlockInput(bool block)
{
    m_inputBlocked = block;
    // The flag above is set even when there is no UI camera, so the queries are blocked either
    // way.
    if (UICamera* camera = CUIManager::s_uiCamera.get())
        camera->SetEnabled(!block);
}

// An override decides the scheme by its family, desktop or console; without one, the toolkit's own
// scheme is reported.
InputManager::ControlScheme InputManager::CurrentScheme() const
{
    if (IsDesktopControlType(m_overrideType))
        return ControlScheme::Mouse;
    if (IsConsoleControlType(m_overrideType))
        return ControlScheme::Controller;
    return UICamera::currentScheme();
}

eControlType InputManager::GetControlType() const
{
    if (m_overrideType != eControlType::kUnknown)
        return m_overrideType;
    // Without an override a concrete type is known only for pads, from the last one the pad
    // service noted. Mouse or touch play, or a missing service, gives kUnknown.
    if (UICamera::currentScheme() == ControlScheme::Controller)
        if (const JoystickInputManager* pads = JoystickInputManager::Singleton())
            return pads->m_lastControlType;
    return eControlType::kUnknown;
}

void InputManager::Debug_CyclePlatform()
{
    // The other desktop and console types step on as their family does, so kMac goes to kPS4 and
    // kPS3 to kXboxOne. No case leads back to kUnknown: once cycling has begun, an override stays
    // in force.
    switch (m_overrideType)
    {
        case eControlType::kUnknown: m_overrideType = eControlType::kPC; break;
        case eControlType::kPC:
        case eControlType::kMac:
        case eControlType::kLinux: m_overrideType = eControlType::kPS4; break;
        case eControlType::kPS4:
        case eControlType::kPS3: m_overrideType = eControlType::kXboxOne; break;
        case eControlType::kXboxOne:
        case eControlType::kXbox360: m_overrideType = eControlType::kPC; break;
    }
    UICamera::RaiseSchemeChange();
}

eInputState InputManager::GetInputState(eGameInput input, bool checkJoysticks, bool checkMouse, bool checkKeys) const
{
    if (m_inputBlocked)
        return eInputState::kNone;
    // Has no binding, so it is answered straight from the engine. The three device switches, taken
    // inputs and simulated keys play no part in it.
    if (input == eGameInput::kAny)
    {
        if (Input::anyKeyDown())
            return eInputState::kDown;
        if (Input::anyKey())
            return eInputState::kHeld;
        if (Input::touchCount() > 0)
        {
            // One finger that landed this frame is enough for kDown, even while others have been
            // resting on the screen for longer.
            for (const QuorvEngine::Touch& touch : Input::touches())
                if (touch.phase == TouchPhase::Began)
                    return eInputState::kDown;
            return eInputState::kHeld;
        }
        return eInputState::kNone;
    }
    const std::shared_ptr<KeyBinding>& binding = GetKeyBinding(input);
    return binding ? GetInputState(*binding, checkJoysticks, checkMouse, checkKeys) : eInputState::kNone;
}

// The first entry with a state other than kNone ends the search. With kMenuBack, a pad's kAction3
// that is held answers kHeld even if Escape went down this frame. A caller that wants the key
// alone has to switch the other devices off.
eInputState InputManager::GetInputState(const KeyBinding& binding, bool checkJoysticks, bool checkMouse, bool checkKeys) const
{
    if (m_inputBlocked)
        return eInputState::kNone;
    if (checkJoysticks)
        if (JoystickInputManager* pads = JoystickInputManager::Singleton())
            for (eJoystickKey key : binding.m_joystick)
            {
                const eInputState state = pads->GetButtonState(key);
                // Pad states come raw from the pad service, so the taken check is made here;
                // GetMouseState and GetKeyState make theirs themselves. Only kDown is changed, so
                // a release still reads as kUp.
                if (state == eInputState::kDown && EntryTaken(&KeyBinding::m_joystick, key))
                    return eInputState::kHeld;
                if (state != eInputState::kNone)
                    return state;
            }
    if (checkMouse)
        for (eMouseInput mouse : binding.m_mouse)
        {
            const eInputState state = GetMouseState(mouse);
            if (state != eInputState::kNone)
                return state;
        }
    if (checkKeys)
        for (int32_t key : binding.m_key)
        {
            const eInputState state = GetKeyState(key);
            if (state != eInputState::kNone)
                return state;
        }
    return eInputState::kNone;
}

eInputState InputManager::GetMouseState(eMouseInput input) const
{
    if (m_inputBlocked)
        return eInputState::kNone;
    // The position inputs give -1, skip both button blocks and end at kNone; they are read through
    // GetAxis instead.
    const int32_t button = EngineMouseButton(input);
    // A press some party used this frame is only held for everyone after it.
    const eInputState down = button >= 0 && EntryTaken(&KeyBinding::m_mouse, input) ? eInputState::kHeld : eInputState::kDown;
    if (button >= 0)
    {
        if (Input::GetMouseButtonDown(button))
            return down;
        if (Input::GetMouseButton(button))
            return eInputState::kHeld;
        if (Input::GetMouseButtonUp(button))
            return eInputState::kUp;
    }
    // The tool's tracker holds buttons while the engine sees none; it knows only "down".
    if (button >= 0 && MouseInputManager::Instance() != nullptr)
        return MouseInputManager::IsMouseButtonDown(static_cast<eMouseButton>(button)) ? down : eInputState::kNone;
    return eInputState::kNone;
}

eInputState InputManager::GetKeyState(int32_t keyCode) const
{
    // The range check comes before any engine call, so an arbitrary number in a binding never
    // reaches the engine.
    if (m_inputBlocked || !QuorvEngine::IsValidKeyCode(keyCode))
        return eInputState::kNone;
    // A press some party used this frame is only held for everyone after it.
    const eInputState down = KeyTaken(keyCode) ? eInputState::kHeld : eInputState::kDown;
    if (Input::GetKeyDown(keyCode))
        return down;
    if (Input::GetKey(keyCode))
        return eInputState::kHeld;
    if (Input::GetKeyUp(keyCode))
        return eInputState::kUp;
    // Reached only when the physical key shows no state at all, so a physical key that is held
    // hides a simulated press of the same key.
    VirtualKeyboard& keyboard = VirtualKeyboard::s_instance();
    const KeyCode key = static_cast<KeyCode>(keyCode);
    if (keyboard.GetKeyDown(key))
        return down;
    if (keyboard.GetKey(key))
        return eInputState::kHeld;
    if (keyboard.GetKeyUp(key))
        return eInputState::kUp;
    return eInputState::kNone;
}

float InputManager::GetAxis(eGameInput input) const
{
    const std::shared_ptr<KeyBinding>& binding = GetKeyBinding(input);
    return binding ? GetAxis(*binding) : 0.0f;
}

// The sum is not clamped. An input that lists several axes, such as kMenuNavigateX with the stick
// and the D-pad, adds them up, and pointer movement still counts when there is no pad service.
float InputManager::GetAxis(const KeyBinding& binding) const
{
    if (m_inputBlocked)
        return 0.0f;
    // A pointer axis reads the pointer's movement this frame, a tenth per pixel, as a look stick would.
    float sum = 0.0f;
    for (eMouseInput mouse : binding.m_mouse)
        if (mouse == eMouseInput::kPositionX || mouse == eMouseInput::kPositionY)
            sum += (mouse == eMouseInput::kPositionX ? Input::mouseDelta().x : Input::mouseDelta().y) * c_mouseAxisPerPixel;
    JoystickInputManager* pads = JoystickInputManager::Singleton();
    if (pads == nullptr)
        return sum;
    for (eJoystickKey key : binding.m_joystick)
        if (key != eJoystickKey::kNone)
            sum += pads->GetAxis(key);
    return sum;
}

Vector3 InputManager::GetAxisVector3(eGameInput x, eGameInput y, eGameInput z) const
{
    return Vector3(GetAxis(x), GetAxis(y), GetAxis(z));
}

// With an axis of 0.4 and a held value of 1, a held key gives 1.4. A pad key can count twice, once
// through its axis and once through its state.
float InputManager::GetAxisAndKeyValue(eGameInput input, float downValue, float heldValue, float upValue) const
{
    const float axis = GetAxis(input);
    switch (GetInputState(input))
    {
        case eInputState::kDown: return axis + downValue;
        case eInputState::kHeld: return axis + heldValue;
        case eInputState::kUp: return axis + upValue;
        case eInputState::kNone: break;
    }
    return axis;
}

eInputState InputManager::GetAxisAndKeyState(eGameInput input) const
{
    // The axis is tested first, so a key pressed while the stick is off centre or a bound pointer
    // axis moves reads as kHeld, not kDown. Callers that need the edge of a press should use
    // GetInputState.
    if (GetAxis(input) != 0.0f)
        return eInputState::kHeld;
    return GetInputState(input);
}

Vector3 InputManager::GetMousePosition()
{
    const Vector3 position = Input::mousePosition();
    // The stored position starts at -1 on each axis, so a first call with the pointer at the
    // origin counts as a move and returns the origin. Only a later call that finds it still there
    // goes on to the tracker.
    if (!Vector3::Approximately(position, m_lastMousePosition))
    {
        m_lastMousePosition = position;
        return position;
    }
    // A pointer resting anywhere but the origin is a real position, so the tracker is not
    // consulted.
    if (!Vector3::Approximately(position, Vector3()))
        return position;
    if (MouseInputManager::Instance() != nullptr)
    {
        const QuorvEngine::Vector2 tracked = MouseInputManager::GetMousePosition();
        // The engine's last position stays what it last reported: taking the tool's position as the
        // last one would make the next call see the resting engine pointer as moved, and the answer
        // would flip between the origin and the tool's cursor on every call.
        return Vector3(tracked.x, tracked.y, 0.0f);
    }
    return position;
}

namespace {

// Compares each pair, which suits the short lists of a binding. An empty list on either side
// shares nothing.
template <class T>
bool SharesAny(const std::vector<T>& a, const std::vector<T>& b)
{
    for (const T& x : a)
        for (const T& y : b)
            if (x == y)
                return true;
    return false;
}

}  // namespace

void InputManager::TakeInput(eGameInput input)
{
    const int64_t frame = static_cast<int64_t>(QuorvEngine::Time::frameCount());
    // The list is emptied lazily, by the first take of a new frame. Until then it still holds the
    // earlier frame's inputs, which is why readers have to compare the frame number before they
    // trust the count.
    if (frame != m_takenFrame)
    {
        m_takenFrame = frame;
        m_takenCount = 0;
    }
    // Repeats are not filtered, so taking the same input twice in a frame uses two of the slots.
    if (m_takenCount < static_cast<int32_t>(m_taken.size()))
        m_taken[static_cast<size_t>(m_takenCount++)] = input;
}

// Taking kMenuBack also takes kOpenPause, since both list Escape. The whole binding counts, not
// just the device that was pressed: kActionRight shares kAction3 with kMenuBack, so it is taken
// too, even if the press was Escape.
bool InputManager::InputTaken(eGameInput input) const
{
    if (m_takenFrame != static_cast<int64_t>(QuorvEngine::Time::frameCount()))
        return false;
    const std::shared_ptr<KeyBinding>& wanted = GetKeyBinding(input);
    for (int32_t i = 0; i < m_takenCount; ++i)
    {
        const eGameInput taken = m_taken[static_cast<size_t>(i)];
        // Compared by identity first, so an input without a binding can still be found as taken.
        if (taken == input)
            return true;
        const std::shared_ptr<KeyBinding>& held = GetKeyBinding(taken);
        // Lists are compared within one device kind only, as the numbers of pad keys, keys and
        // mouse inputs are unrelated.
        if (wanted && held &&
            (SharesAny(wanted->m_joystick, held->m_joystick) || SharesAny(wanted->m_key, held->m_key) || SharesAny(wanted->m_mouse, held->m_mouse)))
            return true;
    }
    return false;
}

bool InputManager::KeyTaken(int32_t keyCode) const { return EntryTaken(&KeyBinding::m_key, keyCode); }

// The member pointer selects which device list to search, so pads, mouse and keys share one loop.
// The bindings are looked up at the time of the query, so a binding replaced after the take is
// judged by its new entries.
template <class T>
bool InputManager::EntryTaken(std::vector<T> KeyBinding::*entries, T entry) const
{
    // The count is tested first, which spares the frame lookup while nothing has ever been taken;
    // the frame test discards what an earlier frame left behind.
    if (m_takenCount == 0 || m_takenFrame != static_cast<int64_t>(QuorvEngine::Time::frameCount()))
        return false;
    for (int32_t i = 0; i < m_takenCount; ++i)
        if (const std::shared_ptr<KeyBinding>& binding = GetKeyBinding(m_taken[static_cast<size_t>(i)]))
            for (const T& bound : (*binding).*entries)
                if (bound == entry)
                    return true;
    return false;
}
