#pragma once

#include "engine/core/Component.h"

// Watches the connected game pads. The scene holds one; the game master asks it to rescan about once
// a second.
class JoystickInputManager : public QuorvEngine::Component
{
    QUORV_TYPE(JoystickInputManager, QuorvEngine::Component)

public:
    static JoystickInputManager* Manager() { return s_manager; }
    // Reads the connected pad names and maps the controls again when they changed.
    void UpdateControllers();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline JoystickInputManager* s_manager = nullptr;
};
