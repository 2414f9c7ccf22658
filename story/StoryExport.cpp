/*
 * Registers the story's definition lists and builds the character lookup once they are loaded. The
 * lookup itself is not registered, so it must be rebuilt from the list.
 */
#include "story/StoryExport.h"

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(StoryExport, "StoryExport", StoryDataObject)
{
    type.Field("variables", &StoryExport::variables);
    type.Field("items", &StoryExport::items);
    type.Field("characters", &StoryExport::characters);
    type.Field("locations", &StoryExport::locations);
    type.Field("verbs", &StoryExport::verbs);
}

void StoryExport::PostLoad(DataEditor::SceneObject* parentSceneNode)
{
    StoryDataObject::PostLoad(parentSceneNode);
    Init();
}

void StoryExport::Init()
{
    // Clearing first lets Init run again after the list changes; the lookup holds plain pointers
    // to characters that the list owns.
    characterDictionary.clear();
    for (const std::unique_ptr<StoryCharacter>& character : characters)
    {
        // Empty entries are skipped, and emplace keeps the first of "Anna" and "ANNA", as both
        // become "anna".
        if (character)
            characterDictionary.emplace(QuorvEngine::ToLowerInvariant(character->nodeName), character.get());
    }
}
