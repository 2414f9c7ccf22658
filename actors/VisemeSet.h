#pragma once

#include <memory>
#include <vector>

#include "foundation/data/PrefabData.h"

namespace PlotloomData {

class VisemeElement;

// The mouth shapes of a character, indexed by the viseme numbers of the lip-sync data.
class VisemeSet : public EngineData::PrefabData
{
    QUORV_TYPE(VisemeSet, EngineData::PrefabData)

public:
    VisemeSet();
    ~VisemeSet() override;

    void PostLoadLate() override;


    std::vector<std::unique_ptr<VisemeElement>> Visemes;
};

}  // namespace PlotloomData
