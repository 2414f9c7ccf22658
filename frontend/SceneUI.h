#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "frontend/HighlightButton.h"

class CTweensResetter;
class OmbrelUiLabel;
class SceneSelectionWindow;

namespace BrimorData {
class LevelObject;
}
namespace QuorvEngine {
class Entity;
class Texture2D;
class UIRawImage;
}  // namespace QuorvEngine

// One row of the scene list: a scene's key art, name and graffiti progress. Choosing it replays the
// scene alone in collector mode, after a confirmation.
class SceneUI : public HighlightButton
{
    QUORV_TYPE(SceneUI, HighlightButton)

public:
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_locationImage;
    QuorvEngine::Ref<QuorvEngine::Entity> m_graffiti;
    QuorvEngine::Ref<OmbrelUiLabel> m_graffitiProgress;
    QuorvEngine::Ref<SceneSelectionWindow> m_window;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_selectionTweens;

    BrimorData::LevelObject* CurrentData() const { return m_currentData; }

    void Setup(BrimorData::LevelObject* scene);
    void SetTexture(QuorvEngine::Texture2D* texture);
    void Highlight(bool select, bool immediate, bool fromMouse) override;
    void Chosen() override;
    void CollectorModePopupAccepted();
    void ClearData();

protected:
    void Awake() override;

private:
    // A view into the catalogue.
    BrimorData::LevelObject* m_currentData = nullptr;
};
