#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

class GameStateObjectModel;
class GameStateVariableModel;

// A spot where the player leaves graffiti in free roam. The story variable holds the chosen design
// (1-based, 0 or less for none); the spot shows it, placed with its design's offset, alerts the HUD,
// counts it for achievements and analytics, and keeps the design index (0-based) in the game state's
// float values and in the level-operation log for checkpoint loads.
class Graffiti : public QuorvEngine::Component
{
    QUORV_TYPE(Graffiti, QuorvEngine::Component)

public:
    std::string variableName;
    std::vector<QuorvEngine::Ref<QuorvEngine::Material>> graffitiImages;
    // Local offset per design; may be shorter than the designs.
    std::vector<QuorvEngine::Vector3> m_graffitiOffsets;
    QuorvEngine::Vector3 m_basePosition;
    // The start state comes from the story variable (1-based) instead of the float value (0-based).
    bool m_usePreviousSaveForGraffitiAtStart = false;
    bool m_hideNotification = false;
    // A design index without a material still counts as placed.
    bool m_isNotMaterialHandler = false;
    bool m_sendAnalytic = true;
    QuorvEngine::Ref<QuorvEngine::MeshRenderer> myRenderer;

    // The story variable changed: shows, files and stores the new design.
    void PlaceGraffiti(GameStateObjectModel* changed);
    // Shows the design of the index (none below 0); with the variable that chose it, also alerts and
    // counts. A checkpoint load passes no variable, so nothing is counted twice.
    void UpdateGraffitiFromIndex(int32_t index, const GameStateVariableModel* model = nullptr);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowSavedDesign(int32_t index);
    void ApplyOffset(int32_t index);
    void Restore(int32_t index) { UpdateGraffitiFromIndex(index); }
    void ShowAlert();
    bool m_subscribed = false;
};
