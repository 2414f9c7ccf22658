#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/StoryExport.h"
#include "tests/game/master/GameMasterFixture.h"

namespace BrimorTest {

// A started game master whose game-state model is bound to a small story of the test's own, with every
// change event written down as text.
//
// The story: variables "Foo" (initially 2) and "bar", a graffiti variable and two episode-4 photo
// variables; characters "quenna" and "tolvi" (the player characters, shown as "Quenna" and "Tolvi")
// and "mara"; items "Shell" (pictured, Mara's) and "Pebble" (no picture, nobody's).
class GameStateFixture : public GameMasterFixture
{
protected:
    // The tests that count the start-up's errors give the game the UI bundles it asks for.
    bool m_withStartUpUIBundles = false;

    void SetUp() override
    {
        GameMasterFixture::SetUp();
        if (m_withStartUpUIBundles)
            WriteStartUpUIBundles();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        m_manager = m_master->m_gameStateManager.get();
        m_manager->OnValueChange.Subscribe(this, [this](GameStateObjectModel* state) { m_events.push_back(Describe(state)); });
        m_manager->OnFlagChange.Subscribe(this, [this](std::string_view flag, bool value) {
            m_events.push_back("flag " + std::string(flag) + (value ? " on" : " off"));
        });
        m_manager->OnObjectiveChange.Subscribe(this, [this] { m_events.push_back("objective"); });

        AddVariable("Foo", 2);
        AddVariable("bar", 0);
        AddVariable("e1_graffiti_gull", 0);
        AddVariable("e4_s01_mirrorphoto", 0);
        AddVariable("e4_s04_tookphoto", 0);
        AddCharacter("quenna", "Quenna");
        AddCharacter("tolvi", "Tolvi");
        StoryCharacter* mara = AddCharacter("mara", "Mara");
        AddItem("Shell", "Inventory_Shell", mara);
        AddItem("Pebble", "", nullptr);
        m_story.Init();
        Model().Bind(&m_story);
        m_events.clear();
    }

    GameStateModel& Model() const { return *m_manager->GetCurrentModel(); }

    StoryVariable* AddVariable(const std::string& name, int32_t initialValue)
    {
        auto definition = std::make_unique<StoryVariable>();
        definition->nodeName = name;
        definition->objectName = name;
        definition->initialValue = initialValue;
        m_story.variables.push_back(std::move(definition));
        return m_story.variables.back().get();
    }

    StoryCharacter* AddCharacter(const std::string& nodeName, const std::string& objectName)
    {
        auto character = std::make_unique<StoryCharacter>();
        character->nodeName = nodeName;
        character->objectName = objectName;
        m_story.characters.push_back(std::move(character));
        return m_story.characters.back().get();
    }

    StoryItem* AddItem(const std::string& name, const std::string& texture, StoryCharacter* owner)
    {
        auto item = std::make_unique<StoryItem>();
        item->nodeName = name;
        item->objectName = name;
        item->textureName = texture;
        item->initalOwnedBy = owner;
        m_story.items.push_back(std::move(item));
        return m_story.items.back().get();
    }

    // "Foo=5" for a variable's state, "Shell>mara" for an item's ("Shell>" when nobody has it).
    static std::string Describe(const GameStateObjectModel* state)
    {
        if (const auto* variable = dynamic_cast<const GameStateVariableModel*>(state))
            return std::string(variable->Name()) + "=" + std::to_string(variable->currentValue);
        if (const auto* item = dynamic_cast<const GameStateItemModel*>(state))
            return std::string(item->Name()) + ">" + std::string(item->CurrentOwner());
        return "?";
    }

    const GameStateVariableModel* State(std::string_view name) const
    {
        for (const std::unique_ptr<GameStateVariableModel>& variable : Model().variables)
            if (variable->Name() == name)
                return variable.get();
        return nullptr;
    }

    static std::unique_ptr<CheckpointModel> Checkpoint(const std::string& identifier)
    {
        auto checkpoint = std::make_unique<CheckpointModel>();
        checkpoint->pointIdentifier = identifier;
        return checkpoint;
    }

    static std::unique_ptr<MidLevelCheckpointModel> Current(const std::string& identifier, const std::string& episode)
    {
        auto current = std::make_unique<MidLevelCheckpointModel>();
        current->stateCheckpoint = Checkpoint(identifier);
        current->currentEpisode = episode;
        return current;
    }

    // Outlives the master, whose model points into it.
    StoryExport m_story;
    GameMaster* m_master = nullptr;
    GameStateManager* m_manager = nullptr;
    std::vector<std::string> m_events;
};

}  // namespace BrimorTest
