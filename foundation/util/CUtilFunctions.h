#pragma once

#include "foundation/util/UtilFunctions.h"

#include <string>
#include <string_view>

namespace QuorvEngine {
class Texture2D;
class UIPanel;
class UIRawImage;
class UISprite;
}  // namespace QuorvEngine

// The UI side's twin of UtilFunctions: the shared operations behave exactly as there, plus copying UI
// entities into place, highlights and title case.
class CUtilFunctions : private UtilFunctions {
public:
    CUtilFunctions() = delete;

    using UtilFunctions::CountBits;
    using UtilFunctions::FindDescendentWithName;
    using UtilFunctions::GetAncestor;
    using UtilFunctions::InstantiateAsChild;
    using UtilFunctions::InstantiateInOthersPlace;
    using UtilFunctions::InstantiateSharedParent;
    using UtilFunctions::ParentAndZeroTransforms;
    using UtilFunctions::RandomizeList;
    using UtilFunctions::RoundTo2DecimalPlaces;
    using UtilFunctions::SetActiveChildren;
    using UtilFunctions::SetChildrenActive;
    using UtilFunctions::SetLayerRecursively;
    using UtilFunctions::TimeStringDHM;
    using UtilFunctions::TimeStringDHMS;

    // An active copy under parent at the source's local position and scale.
    static QuorvEngine::Entity* InstantiateNewUIObject(QuorvEngine::Entity* originalObj, QuorvEngine::Entity* parent);
    // As above at (localPos.x, localPos.y) and the source's local z; the copy keeps its own rotation.
    static QuorvEngine::Entity* InstantiateNewUIObject(QuorvEngine::Entity* originalObj, QuorvEngine::Entity* parent,
                                                       const QuorvEngine::Vector3& localPos);
    // Shows or hides the child named "Highlight" directly below the entity, when there is one.
    static void ShowHighlight(QuorvEngine::Entity* entity, bool show);
    // Lifts the entity in front of the tutorial darkening (local z newZ, with a panel of its own) or
    // puts it back at z 0; x and y stay.
    static void MakeTutorialObj(QuorvEngine::Entity* entity, bool showAsTutorial, float newZ = -555.0f);
    // Sets the enabled state of the UI button on the transform, when it has one.
    static void EnableButton(QuorvEngine::Transform* transform, bool enable);
    // No name hides the sprite's entity; a name shows it with that sprite, pixel-perfect with setSize.
    static void SetSprite(QuorvEngine::UISprite* sprite, std::string_view spriteName, bool setSize);
    // No texture hides the widget's entity; a texture shows it, at the texture's size with setSize.
    static void SetUITexture(QuorvEngine::UIRawImage* textureWidget, QuorvEngine::Texture2D* texture, bool setSize);
    // Every widget on the entity and below, inactive ones too, looks for its panel again.
    static void UpdateWidgetsPanel(QuorvEngine::Entity* entity);
    // Every widget on the entity and below, inactive ones too, joins the panel, which is then refreshed.
    static void SetWidgetsPanel(QuorvEngine::Entity* entity, QuorvEngine::UIPanel* panel);
    // "  hello WORLD " gives "Hello World".
    static std::string ToTitleCase(std::string_view text);
};
