/*
 * Registers the fields common to the saved story states and turns ids read from a record back into
 * pointers, by way of the data object registry.
 */
#include "story/GameStateObjectModel.h"

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "story/StoryCharacter.h"
#include "story/StoryItem.h"
#include "story/StoryVariable.h"

QUORV_REGISTER_TYPE(GameStateObjectModel, "GameStateObjectModel", DataEditor::EditableDataObject)
{
    // Saved game states carry the tear-down mark of every data object, always false in a save.
    type.Field("Destroying", &DataEditor::EditableDataObject::Destroying);
    type.Field("objectName", &GameStateObjectModel::objectName);
}


template <class T>
T* GameStateObjectModel::ResolveRecordId(const std::string& id, std::string_view reader)
{
    // An empty id is a record's way of naming no object, so it is not an error and leaves readID
    // alone.
    if (id.empty())
        return nullptr;
    T* object = DataEditor::EditableDataObjectManager::GetRegisteredObject<T>(id);
    if (object == nullptr)
    {
        readID = id;
        CommonTools::Output::ErrorMsg(fmt::format("{0}: Failed to fixup pointer {1}", reader, id));
    }
    return object;
}

// The template's body is in this file, so a type resolved from another file needs its
// instantiation here, or linking fails.
template StoryVariable* GameStateObjectModel::ResolveRecordId<StoryVariable>(const std::string&, std::string_view);
template StoryItem* GameStateObjectModel::ResolveRecordId<StoryItem>(const std::string&, std::string_view);
template StoryCharacter* GameStateObjectModel::ResolveRecordId<StoryCharacter>(const std::string&, std::string_view);
