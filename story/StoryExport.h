#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/IgnoreCaseKeys.h"
#include "story/StoryCharacter.h"
#include "story/StoryDataObject.h"
#include "story/StoryItem.h"
#include "story/StoryLocation.h"
#include "story/StoryVariable.h"
#include "story/StoryVerb.h"

// The initial story data: every variable, item, character, location and verb the story defines.
class StoryExport : public StoryDataObject
{
    QUORV_TYPE(StoryExport, StoryDataObject)

public:
    void PostLoad(DataEditor::SceneObject* parentSceneNode) override;
    // Fills characterDictionary from characters, in list order; of two characters with one name the
    // first stays.
    void Init();

    std::vector<std::unique_ptr<StoryVariable>> variables;
    std::vector<std::unique_ptr<StoryItem>> items;
    std::vector<std::unique_ptr<StoryCharacter>> characters;
    std::vector<std::unique_ptr<StoryLocation>> locations;
    std::vector<std::unique_ptr<StoryVerb>> verbs;

    // Not saved: the characters by lower-cased node name (looked up in any letter case).
    std::unordered_map<std::string, StoryCharacter*, QuorvEngine::HashIgnoreCase, QuorvEngine::EqualIgnoreCase> characterDictionary;
};
