#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "foundation/data/EditableDataObjectTreed.h"

class StoryVerb;

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}  // namespace DataEditor::Graph

namespace PlotloomData {

// One verb of a hotspot: its button slot, the story verb and the node it may exit to.
class VerbObject : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(VerbObject, DataEditor::EditableDataObjectTreed)

public:
    enum class eInteractionLoc : int32_t
    {
        kTop = 0,
        kRight = 1,
        kBottom = 2,
        kLeft = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(eInteractionLoc)

    eInteractionLoc verbPositionEnum = eInteractionLoc::kTop;
    // The button slot as an integer, the same value as verbPositionEnum.
    int32_t verbPosition() const { return static_cast<int32_t>(verbPositionEnum); }
    void SetVerbPosition(int32_t position) { verbPositionEnum = static_cast<eInteractionLoc>(position); }
    // Verb labels always come from the shared sheet.
    std::string LocalizationSheet() const { return "global"; }
    std::string tagReference;
    DataEditor::Graph::EditableDataObjectGraphed* exitTarget = nullptr;
    StoryVerb* storyVerb = nullptr;
    bool m_active = true;
    bool ignoreLookAt = false;
    std::string localizationKey;
};

}  // namespace PlotloomData
