#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "frontend/HighlightButton.h"

class CTweensResetter;
class SceneSelectionWindow;

namespace BrimorData {
class EpisodeObject;
}

namespace QuorvEngine {
class Texture2D;
class UIRawImage;
}  // namespace QuorvEngine

// One episode of the episode carousel: its title and small key art. Highlighting or choosing it
// makes its episode the one the scene-selection window shows.
class EpisodeButton : public HighlightButton
{
    QUORV_TYPE(EpisodeButton, HighlightButton)

public:
    static constexpr int32_t c_textureHeight = 176;

    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_buttonKeyArt;
    QuorvEngine::Ref<SceneSelectionWindow> m_window;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_selectionTweens;
    // The episode shown, or none; a view into the catalogue.
    BrimorData::EpisodeObject* m_data = nullptr;

    // Shows the episode (none hides the button).
    void Setup(BrimorData::EpisodeObject* episode);
    void SetTexture(QuorvEngine::Texture2D* texture);
    void Highlight(bool select, bool immediate, bool fromMouse) override;
    void Chosen() override;

protected:
    void Awake() override;

private:
    SceneSelectionWindow* Window() const;
};
