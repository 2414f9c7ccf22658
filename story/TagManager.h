#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace DataEditor {
class EditableDataObject;
class SceneObject;
}  // namespace DataEditor

class FW_Tag;

// The registry of scene tags by friendly name (exact letter case), so that story records find the
// scene node that belongs to them; a record that asks before its tag exists is linked up as soon as a
// tag of that name registers. A plain object owned by the game master; emptied when a level unloads.
class TagManager
{
public:
    // A request for a name that was not registered yet. The sender and the record are story data; a
    // request whose sender or record has unloaded meanwhile is dropped, never followed.
    struct LinkupFailure
    {
        DataEditor::SceneObject* sender = nullptr;
        DataEditor::EditableDataObject* unlinkedObject = nullptr;
        std::string tagValue;
        std::weak_ptr<const void> senderLife;
        std::weak_ptr<const void> unlinkedLife;

        bool Alive() const;
    };

    TagManager();
    // Empties both tables; called once by the game master right after construction.
    void Initialize();
    // False when this very tag is registered already.
    bool RegisterTag(FW_Tag* tag);
    void UnRegisterTag(FW_Tag* tag);
    bool HasRegisteredTag(const FW_Tag* tag) const;
    // The tag of that name: the only one, active or not, else the first active one; none otherwise.
    FW_Tag* GetRawTag(std::string_view name) const;
    // As GetRawTag for a known name; for an unknown one the request is remembered (once) and the
    // sender is linked up when a tag of that name first registers.
    FW_Tag* GetTag(DataEditor::SceneObject* sender, DataEditor::EditableDataObject* linkable, std::string_view name);
    // One entry per known name that starts with the prefix, in the order the names were first added;
    // an entry is none when the name has no answer.
    std::vector<FW_Tag*> GetTagsFromPrefix(std::string_view prefix) const;
    void ClearTags();

    std::unordered_map<std::string, std::vector<QuorvEngine::Ref<FW_Tag>>> m_currentLinkedTags;
    std::vector<LinkupFailure> m_failedLinkups;

private:
    void RetryFailedLinkups(FW_Tag* tag);

    // The known names in the order they were first added.
    std::vector<std::string> m_tagNames;
};
