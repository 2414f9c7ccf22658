#pragma once

#include <memory>
#include <string_view>

#include "story/GameStateObjectModel.h"
#include "story/StoryCharacter.h"
#include "story/StoryItem.h"

class MyBinaryReader;
class MyBinaryWriter;

// The saved state of one story item: its definition and the character that owns it now.
class GameStateItemModel : public GameStateObjectModel
{
    QUORV_TYPE(GameStateItemModel, GameStateObjectModel)

public:
    GameStateItemModel() = default;
    // Owned by the definition's initial owner.
    explicit GameStateItemModel(StoryItem* definition);
    GameStateItemModel(StoryItem* definition, StoryCharacter* owner);

    static std::unique_ptr<GameStateItemModel> CreateFromStoryItem(StoryItem* definition);

    // The item's node name and comment, empty without a definition.
    std::string_view Name() const;
    std::string_view Comment() const;
    // Node names of the owner now and of the initial owner; empty for nobody.
    std::string_view CurrentOwner() const;
    std::string_view InitialOwner() const;
    void CurrentOwnedBySet(StoryCharacter* owner) { currentOwnedBy = owner; }
    // Takes the loaded state's definition and owner; copies the loaded state owns move over.
    void SetFromExisting(GameStateItemModel& loaded);
    // The compact record form: the state's unique id, its definition's and its owner's unique ids
    // (empty for none). Reading finds both in the registry; an id that names no item or character
    // leaves none, logged.
    void Serialize(MyBinaryWriter& writer) const;
    void Deserialize(MyBinaryReader& reader);
    // A new state with the same definition, owner and unique id.
    std::unique_ptr<GameStateItemModel> Clone() const;

    // The definition and the owner, normally records of the initial story data (which owns them);
    // saved as their unique ids. No owner means nobody has the item.
    StoryItem* storyItem = nullptr;
    StoryCharacter* currentOwnedBy = nullptr;

    // Older saves embed copies of the definition and of the owner instead of naming them. The state
    // owns such copies and points at them.
    void SetStoryItem(std::unique_ptr<StoryItem> definition);
    void SetCurrentOwnedBy(std::unique_ptr<StoryCharacter> owner);

private:
    std::unique_ptr<StoryItem> m_embeddedStoryItem;
    std::unique_ptr<StoryCharacter> m_embeddedOwner;
};
