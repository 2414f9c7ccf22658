#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {

// Brings the middleware up. The game instantiates it from the built-in resource
// "Audio/ZaltAudio_Init" and initialises it once; destroying the one that initialised the middleware
// finalises it.
class ZaltInitializer : public Component
{
    QUORV_TYPE(ZaltInitializer, Component)

public:
    ~ZaltInitializer() override;

    void Initialize();
    bool initialized() const { return m_initialized; }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    bool m_initialized = false;
};

}  // namespace QuorvEngine
