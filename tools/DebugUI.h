#pragma once

#include "engine/core/Ref.h"

class HUDFPS;

// Turns the debug game inputs into actions: the debug windows, the frame-rate display, the
// control-scheme override, the whole UI, and the UI reset of the tool viewer. The game master makes
// and steps it when debug options are allowed or under the tool viewer.
class DebugUI
{
public:
    void Start() { Init(); }
    // Takes the game master's frame-rate display, adding one when there is none, and enables it.
    void Init();
    void Update();

    QuorvEngine::Ref<HUDFPS> m_fpsDisplay;
};
