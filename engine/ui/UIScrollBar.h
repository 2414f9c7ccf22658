#pragma once

#include "engine/ui/UIProgressBar.h"

namespace QuorvEngine {

// A progress bar whose foreground is the thumb: it covers barSize of the track and sits at the value
// along the rest (top to bottom for a vertical bar).
class UIScrollBar : public UIProgressBar
{
    QUORV_TYPE(UIScrollBar, UIProgressBar)

public:
    float barSize() const { return m_barSize; }
    // Clamped to 0..1.
    void SetBarSize(float size);
    void ForceUpdate() override;

private:
    float m_barSize = 1.0f;
};

}  // namespace QuorvEngine
