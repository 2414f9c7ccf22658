#pragma once

#include <string>
#include <string_view>

#include "foundation/data/EditableDataObject.h"

// Base of the saved state of one story variable or item.
class GameStateObjectModel : public DataEditor::EditableDataObject
{
    QUORV_TYPE(GameStateObjectModel, DataEditor::EditableDataObject)

public:
    std::string objectName;
    // The last id the record form could not resolve; not saved.
    std::string readID;

protected:
    // The registered object of the id as a T; none for an empty id, and none with the id kept in
    // readID and an error naming the reader for an id that is no T. For the story's definitions and
    // characters.
    template <class T>
    T* ResolveRecordId(const std::string& id, std::string_view reader);
};
