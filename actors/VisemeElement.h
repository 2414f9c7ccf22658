#pragma once

#include "foundation/data/EditableDataObject.h"

namespace PlotloomData {

class Animation;

// One mouth shape: the pose animation and how strongly the dialogue feathering scales it.
class VisemeElement : public DataEditor::EditableDataObject
{
    QUORV_TYPE(VisemeElement, DataEditor::EditableDataObject)

public:
    PlotloomData::Animation* Animation = nullptr;
    float m_featherSetModifier = 1.0f;
};

}  // namespace PlotloomData
