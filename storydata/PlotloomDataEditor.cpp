/*
 * Passes an editor's attribute change on to the bound data object, choosing the setter with or
 * without a component by whether a component name was given; with nothing bound, the edit is
 * dropped.
 */
#include "storydata/PlotloomDataEditor.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(PlotloomDataEditor, "PlotloomData.PlotloomDataEditor", DataEditor::DataInstanceEditor) {}

void PlotloomDataEditor::SetAttribute(const std::string& propertyName, const std::string& componentName,
                                      const QuorvEngine::Value& value, int32_t index)
{
    if (m_boundObj == nullptr)
        return;
    if (componentName.empty())
        m_boundObj->SetAttribute(propertyName, value, index);
    else
        m_boundObj->SetAttribute(propertyName, componentName, value, index);
}

}  // namespace PlotloomData
