/*
 * Sets up one horizontal pass of a ticker label and restarts it, or hides the panel and leaves the
 * tween alone when there is no text.
 */
#include "ui/widgets/TickerScroll.h"

#include "engine/core/Entity.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIPanel.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"

void RestartTickerScroll(QuorvEngine::UIPanel* panel, const OmbrelUiLabel* label, QuorvEngine::TweenPosition* tween, CTweenResetter* reset,
                         float scrollSpeed, float gap)
{
    if (label == nullptr || label->text().empty())
    {
        if (panel != nullptr)
            panel->entity()->SetActive(false);
        return;
    }
    if (panel != nullptr)
        panel->entity()->SetActive(true);
    const float panelWidth = panel != nullptr ? panel->baseClipRegion.z : 0.0f;
    const float labelWidth = static_cast<float>(label->width());
    if (tween != nullptr)
    {
        // Copying the whole start first keeps y and z level. With from.x 300, panel 400, label 200
        // and gap 50, to.x becomes -350.
        tween->to = tween->from;
        tween->to.x = tween->from.x - panelWidth - labelWidth - gap;
        tween->SetDuration((panelWidth + labelWidth) * scrollSpeed);
    }
    if (reset != nullptr)
        reset->ResetTween(true);
}
