#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITweener.h"

class OmbrelUiLabel;

// Tweens the font size of the label on its entity, optionally keeping the enclosing table laid out
// while the size changes. The factor is not clamped: an overshooting curve overshoots the size.
class TweenFontSize : public QuorvEngine::UITweener
{
    QUORV_TYPE(TweenFontSize, QuorvEngine::UITweener)

public:
    int32_t from = 32;
    int32_t to = 64;
    bool updateTable = false;

    OmbrelUiLabel* cachedLabel();
    int32_t value();
    void SetValue(int32_t size);

    // From the label's current size to fontSize over the duration.
    static TweenFontSize* Begin(QuorvEngine::Entity* entity, float duration, int32_t fontSize);

    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    QuorvEngine::Ref<OmbrelUiLabel> mLabel;
    QuorvEngine::Ref<QuorvEngine::UITable> mTable;
};
