#pragma once

#include <string>

#include "foundation/data/EditableDataObjectTreed.h"

namespace PlotloomData {

// A named emotion that emotion events can pick.
class EmotionPreset : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(EmotionPreset, DataEditor::EditableDataObjectTreed)

public:
    std::string name;
};

}  // namespace PlotloomData
