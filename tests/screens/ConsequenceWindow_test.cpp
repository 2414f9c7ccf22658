// The consequence notices: one top-left notice at a time, the saving indicator holding the window
// open, new dialogue announced once per graph node.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "screens/ConsequenceWindow.h"
#include "story/GraphManager.h"
#include "tests/story/GraphFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// Each test builds its own window under a new window manager, drives the notices by direct calls,
// and reads the outcome from which child entities are active and whether the manager still counts
// the window as open.
class ConsequenceWindowTest : public GraphFixture
{
protected:
    // The base runs first because it provides the engine whose entry scene takes the window
    // manager.
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        entity->transform()->SetParent(parent->transform(), false);
        return entity;
    }

    // A notice node with one fading tween group of the given length.
    Ref<CTweensResetter> Group(Entity* node, float duration)
    {
        // The tween and the group that lists it sit on the same node, and the group's length is
        // that of its single tween.
        auto* tween = node->AddComponent<TweenAlpha>();
        tween->SetDuration(duration);
        auto* group = node->AddComponent<CTweensResetter>();
        group->m_tweens.emplace_back(tween);
        return Ref<CTweensResetter>(group);
    }

    ConsequenceWindow* MakeWindow()
    {
        Entity* root = Entity::Create(std::string(ConsequenceWindow::c_windowName), m_engine->entryScene());
        // The root stays inactive until the notices and their groups are wired. A test reads
        // m_longestTweens straight after this returns, so the groups must be complete when the
        // root is switched on at the end.
        root->SetActive(false);
        auto* window = root->AddComponent<ConsequenceWindow>();
        Entity* major = Child(root, "Major");
        window->m_majorChoice = Ref<Entity>(major);
        window->m_majorChoiceMsg = Child(major, "Msg")->AddComponent<OmbrelUiLabel>();
        // Entry and exit differ in length, 0.4 s against 0.6 s, so their groups can be told apart
        // by duration.
        window->m_majorChoiceTweens.push_back(Group(Child(major, "In"), 0.4f));
        window->m_majorChoiceTweenOuts.push_back(Group(Child(major, "Out"), 0.6f));
        // The minor and new dialogue notices carry their group on the notice node itself, while
        // the major one has separate nodes for entry and exit.
        Entity* minor = Child(root, "Minor");
        window->m_minorChoice = Ref<Entity>(minor);
        window->m_minorChoiceTweenOuts.push_back(Group(minor, 1.0f));
        Entity* fresh = Child(root, "NewDialog");
        window->m_newDialog = Ref<Entity>(fresh);
        window->m_newDialogMsg = Child(fresh, "Msg")->AddComponent<OmbrelUiLabel>();
        window->m_newDialogTweens.push_back(Group(fresh, 1.0f));
        window->m_saving = Ref<Entity>(Child(root, "Saving"));
        root->SetActive(true);
        return window;
    }

    CWindowManager* m_windows = nullptr;
};

TEST_F(ConsequenceWindowTest, OneIndicatorPerMajorChoiceAndTheWindowClosesWhenItsLongestTweensStop)
{
    ConsequenceWindow* window = MakeWindow();
    // The entry's and exit's longest, the minor's and the new dialogue's.
    EXPECT_EQ(window->m_longestTweens.size(), 4u);
    // Three starts with no end between them must still leave one indicator, which the single
    // MajorChoiceMade below is enough to finish.
    for (int32_t i = 0; i < 3; ++i)
        window->MajorChoiceStarted();
    EXPECT_TRUE(window->m_majorChoice->activeSelf());
    EXPECT_TRUE(window->TopLeftActive());
    EXPECT_TRUE(m_windows->IsWindowOpen(ConsequenceWindow::c_windowName));
    EXPECT_FALSE(window->m_majorChoiceMsg->entity()->activeSelf()) << "no level loaded: no text";

    window->MajorChoiceMade();
    // Ten frames of 0.1 s make 1.0 s, which covers the 0.6 s exit.
    Frames(10, 0.1f);
    EXPECT_FALSE(m_windows->IsWindowOpen(ConsequenceWindow::c_windowName)) << "closed after the 0.6 s exit";

    // A minor choice takes the corner from a major one.
    window->MajorChoiceStarted();
    window->MinorChoiceMade();
    EXPECT_FALSE(window->m_majorChoice->activeSelf());
    EXPECT_TRUE(window->m_minorChoice->activeSelf());
}

TEST_F(ConsequenceWindowTest, TheSavingIndicatorHoldsTheWindowOpenAndNewDialogueShowsOncePerNode)
{
    ConsequenceWindow* window = MakeWindow();
    window->SaveStarted();
    // The second start shows that saving is a state and not a count: one ending further down
    // clears it.
    window->SaveStarted();
    EXPECT_TRUE(window->m_currentlySaving);
    // A finished tween may close the window, so calling this by hand during a save checks that the
    // save takes precedence.
    window->TweenFinished();
    EXPECT_TRUE(m_windows->IsWindowOpen(ConsequenceWindow::c_windowName)) << "never closed while saving";
    // The save manager is idle, so the window's watch ends the save in its next frame.
    Frames(1, 0.1f);
    EXPECT_FALSE(window->m_currentlySaving);
    EXPECT_FALSE(window->m_saving->activeSelf());
    EXPECT_FALSE(m_windows->IsWindowOpen(ConsequenceWindow::c_windowName));

    auto* node = AddNode<ScriptedNode<DataEditor::Graph::EditableDataObjectGraphed>>("Talk");
    // Announcements are told apart by the graph's current node and not by the text passed in, so a
    // node must be current first.
    m_graph->m_internalCurrentGraphNode = node;
    window->NewDialogAvailable("ignored");
    EXPECT_TRUE(window->m_newDialog->activeSelf());
    // Hidden by hand, so that a repeated announcement would be seen as the notice turning active
    // again.
    window->m_newDialog->SetActive(false);
    window->NewDialogAvailable("ignored");
    EXPECT_FALSE(window->m_newDialog->activeSelf()) << "the same node announces once";
    window->MinorChoiceMade();
    window->NewDialogAvailable("ignored");
    EXPECT_TRUE(window->m_newDialog->activeSelf()) << "a notice in between lets it show again";

    // Fast-forwarding: counted, not shown.
    window->ResetTopLeft();
    // The flag is raised around this one call only; the call after it runs at normal speed and
    // still shows nothing, because the skipped one already counted the node.
    m_graph->m_traversalSkipping = true;
    window->NewDialogAvailable("ignored");
    m_graph->m_traversalSkipping = false;
    EXPECT_FALSE(window->m_newDialog->activeSelf());
    EXPECT_EQ(window->m_dialogUnlocked.size(), 1u);
    window->NewDialogAvailable("ignored");
    EXPECT_FALSE(window->m_newDialog->activeSelf());
    // Leaves the graph without a current node before the fixture is torn down.
    m_graph->m_internalCurrentGraphNode = nullptr;
}

}  // namespace
