#pragma once

#include <string>
#include <vector>

#include "storydata/ModeObject.h"

namespace PlotloomData {

// The mode that shows a set of posters.
class PostersObject : public DataEditor::ModeObject
{
    QUORV_TYPE(PostersObject, DataEditor::ModeObject)

public:
    std::vector<std::string> posters;
};

}  // namespace PlotloomData
