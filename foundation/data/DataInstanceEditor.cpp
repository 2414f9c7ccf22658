#include "foundation/data/DataInstanceEditor.h"

#include <utility>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/Helpers.h"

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

const QuorvEngine::TypeInfo* DataInstanceEditor::EditorTypeFor(const QuorvEngine::TypeInfo& dataClass)
{
    // The registry is complete and read-only before anything asks, so the markings are read once. Only
    // an editor's own marking counts: a derived editor that names nothing would otherwise compete
    // with its base for the base's data class.
    using EditorEntry = std::pair<const QuorvEngine::TypeInfo*, const QuorvEngine::TypeInfo*>;
    static const std::vector<EditorEntry> s_editors = [] {
        std::vector<EditorEntry> editors;
        for (const QuorvEngine::TypeInfo* type : QuorvEngine::TypeRegistry::Instance().All())
            if (type->IsA(StaticType()))
                if (std::optional<EditClassEditorAttribute> marking = Helpers::GetCustomAttribute<EditClassEditorAttribute>(*type, false);
                    marking && marking->classToEdit != nullptr)
                    editors.emplace_back(marking->classToEdit, type);
        return editors;
    }();
    for (const QuorvEngine::TypeInfo* level = &dataClass; level != nullptr; level = level->base)
        for (const auto& [edited, editor] : s_editors)
            if (edited == level)
                return editor;
    return nullptr;
}

}  // namespace DataEditor
