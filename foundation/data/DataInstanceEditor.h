#pragma once

#include <string>

#include "engine/reflect/Reflected.h"

namespace DataEditor {

class EditableDataObject;
class SceneObject;

// Base of the per-object editors of the authoring viewer. Every slot is empty here; the viewer's
// editors override what they need.
class DataInstanceEditor : public QuorvEngine::Reflected
{
    QUORV_TYPE(DataInstanceEditor, QuorvEngine::Reflected)

public:
    // The edited object; it owns this editor, so the pointer lives exactly as long as the editor.
    EditableDataObject* m_boundObj = nullptr;

    virtual void BoundData(EditableDataObject* object);
    virtual void Enable(bool enable);
    virtual void PropertyChanged(const std::string& propertyName);
    virtual void Unload();
    virtual void PostCreate();
    virtual void PostLoad(SceneObject* parentSceneNode);
    virtual void PostLoadLate();

    // Stores the object, then tells the editor about it.
    void Bind(EditableDataObject* object);

    // The editor class whose own EditClassEditorAttribute names the data class or, failing that, its
    // nearest base that one names; null when none does.
    static const QuorvEngine::TypeInfo* EditorTypeFor(const QuorvEngine::TypeInfo& dataClass);
};

}  // namespace DataEditor
