#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/input/IThumbstick.h"
#include "ui/input/InputTypes.h"
#include "ui/input/JoystickMapping.h"

// The pad service: for an abstract pad key, whether any mapped pad pressed, holds or released it and
// what analogue value it gives, with the digital thumbsticks (touch controls posing as sticks) added
// in. One process-wide instance, made by the input service and kept for the run; the game master has
// it rescan the connected pads once a second.
class JoystickInputManager
{
public:
    static constexpr int32_t c_pcHorizAxisNum = 100;
    static constexpr int32_t c_pcVertAxisNum = 200;
    // Pads beyond the eighth are never mapped.
    static constexpr size_t c_maxMappedJoysticks = 8;

    JoystickInputManager() = default;
    virtual ~JoystickInputManager() = default;
    JoystickInputManager(const JoystickInputManager&) = delete;
    JoystickInputManager& operator=(const JoystickInputManager&) = delete;

    // Makes the instance and maps the pads, unless one exists.
    static void Create();
    static JoystickInputManager* Singleton() { return s_manager.get(); }

    // The keyboard's own mapping: the keyboard movement axes on the left stick, nothing else.
    static JoystickMapping KeyboardMapping();
    // A connected pad's mapping, by the engine's pad number (1 for the first).
    static JoystickMapping PadMapping(int32_t joystickNum);
    // Rebuilds the mapping list: the keyboard first, then the pads from the engine's joystick names.
    void MapControls();
    // Reads the joystick names again and remaps when they changed.
    void UpdateControllers();

    // The key over every mapped pad; the last pad in list order that reports it wins.
    eInputState GetButtonState(eJoystickKey key);
    // The key's value over every mapped pad plus the registered thumbsticks, clamped to -1..1.
    float GetAxis(eJoystickKey key);
    static int32_t GetKeyCode(const JoystickMapping& mapping, eJoystickKey key);
    static int32_t GetAxisNum(const JoystickMapping& mapping, eJoystickKey key);
    // Hands the pad's eight axis numbers to the UI toolkit's widget navigation.
    static void AddAxes(const JoystickMapping& mapping);

    // Each thumbstick counts once; none is ignored.
    void RegisterDigitalThumbstick(IThumbstick* thumbstick);
    void UnregisterDigitalThumbstick(IThumbstick* thumbstick);

    virtual void Shutdown();

    // Drops the instance (tests and a fresh run).
    static void ResetForTests() { s_manager.reset(); }

    std::vector<JoystickMapping> m_mappings;
    // The family of the pad that last reported input.
    eControlType m_lastControlType = eControlType::kUnknown;
    std::vector<std::string> m_numCurrentJoysticks;
    std::vector<IThumbstick*> m_thumbsticks;

private:
    // The keyboard's movement value along one axis from the keys of the positive and negative
    // movement bindings, seen through the virtual keyboard.
    static float KeyboardAxis(bool horizontal);

    static inline std::unique_ptr<JoystickInputManager> s_manager;
};
