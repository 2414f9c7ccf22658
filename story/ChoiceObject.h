#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "story/FWConditionalCommand.h"

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}  // namespace DataEditor::Graph

namespace PlotloomData {

// One option of a dialogue choice: its text, the node it leads to and an optional condition.
class ChoiceObject : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(ChoiceObject, DataEditor::EditableDataObjectTreed)

public:
    enum class eChoicePositions : int32_t
    {
        kAuto = 0,
        kLeft = 1,
        kRight = 2,
        kUp = 3,
        kDown = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(eChoicePositions)

    // The owning project's sheet when a project owns the option, else "global".
    std::string LocalizationSheet() const;
    // The condition belongs to the option's project and gets its own late step.
    void PostLoadLate() override;

    std::string text;
    DataEditor::Graph::EditableDataObjectGraphed* graphObject = nullptr;
    eChoicePositions preferredChoice = eChoicePositions::kAuto;
    std::unique_ptr<FWConditionalCommand> conditional;
    bool isMinorChoice = false;
    bool underlineChoice = false;
    std::string localizationKey;
};

}  // namespace PlotloomData
