/*
 * Registers the viseme list and, after loading, hands the set's owning project down to its
 * elements.
 */
#include "actors/VisemeSet.h"

#include "actors/VisemeElement.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

// Defined here, where VisemeElement is complete, because the vector of unique_ptr must be able to
// delete its elements.
VisemeSet::VisemeSet() = default;
VisemeSet::~VisemeSet() = default;

void VisemeSet::PostLoadLate()
{
    EditableDataObjectTreed::PostLoadLate();
    for (const auto& element : Visemes)
        if (element != nullptr)
            element->m_owningProject = m_owningProject;
}

QUORV_REGISTER_TYPE(VisemeSet, "PlotloomData.VisemeSet", EngineData::PrefabData)
{
    type.Array("Visemes", &VisemeSet::Visemes);
}

}  // namespace PlotloomData
