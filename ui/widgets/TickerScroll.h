#pragma once

class CTweenResetter;
class OmbrelUiLabel;
namespace QuorvEngine {
class TweenPosition;
class UIPanel;
}  // namespace QuorvEngine

// A news ticker's scroll across its clipping panel: with no label or no text the panel is hidden;
// otherwise it shows, and the tween is set to carry the label from its start past the panel's width,
// its own and `gap` more, at `scrollSpeed` seconds a unit, and restarted from its beginning.
void RestartTickerScroll(QuorvEngine::UIPanel* panel, const OmbrelUiLabel* label, QuorvEngine::TweenPosition* tween, CTweenResetter* reset,
                         float scrollSpeed, float gap);
