#pragma once

#include "foundation/util/UtilFunctions.h"

#include <string>
#include <string_view>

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
    // "  hello WORLD " gives "Hello World".
    static std::string ToTitleCase(std::string_view text);
};
