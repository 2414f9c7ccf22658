#pragma once

#include "foundation/data/ProjectObject.h"

namespace PlotloomData {

// A project of shared assets (models, animations, clips) that scene projects reference.
class AssetProject : public DataEditor::ProjectObject
{
    QUORV_TYPE(AssetProject, DataEditor::ProjectObject)

public:
};

}  // namespace PlotloomData
