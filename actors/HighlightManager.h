#pragma once

#include "engine/core/Component.h"

// Keeps which highlightable object of the level is selected. A scene component with a single
// instance; the highlightable objects join it with the actors.
class HighlightManager : public QuorvEngine::Component
{
    QUORV_TYPE(HighlightManager, QuorvEngine::Component)

public:
    static HighlightManager* Instance() { return s_instance; }

    // Deselects the first selected highlightable object, when any.
    void DeselectAll();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline HighlightManager* s_instance = nullptr;
};
