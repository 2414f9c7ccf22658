#pragma once

#include "foundation/data/EditableDataObjectTreed.h"

namespace PlotloomData {

// Base of the game catalogue's records. Most carry their meaning in their node name.
class GameDataObject : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(GameDataObject, DataEditor::EditableDataObjectTreed)

public:
};

}  // namespace PlotloomData
