#include "foundation/data/DataInstanceEditor.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(DataInstanceEditor, "DataEditor.DataInstanceEditor", QuorvEngine::Reflected) {}

void DataInstanceEditor::BoundData(EditableDataObject*) {}
void DataInstanceEditor::Enable(bool) {}
void DataInstanceEditor::PropertyChanged(const std::string&) {}
void DataInstanceEditor::Unload() {}
void DataInstanceEditor::PostCreate() {}
void DataInstanceEditor::PostLoad(SceneObject*) {}
void DataInstanceEditor::PostLoadLate() {}

void DataInstanceEditor::Bind(EditableDataObject* object)
{
    m_boundObj = object;
    BoundData(object);
}

}  // namespace DataEditor
