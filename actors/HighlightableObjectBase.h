#pragma once

#include "engine/core/Component.h"

// What can be highlighted: a selected flag other code sets (a hotspot, its parallel highlights, a
// screen's items), and the flag as the last step saw it, so the derived steps act on its edges.
class HighlightableObjectBase : public QuorvEngine::Component
{
    QUORV_TYPE(HighlightableObjectBase, QuorvEngine::Component)

public:
    // For UI bindings.
    void UISelect(bool select) { m_isSelected = select; }

    bool m_isSelected = false;
    bool m_lastSelected = false;

protected:
    void Start() override {}
    void Update() override { m_lastSelected = m_isSelected; }
};
