#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObjectAsset.h"
#include "story/ConditionalObject.h"
#include "story/EntryObject.h"
#include "story/ExecutableObject.h"
#include "story/FWExecutableCommand.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/StoryExport.h"
#include "story/TimeDelayObject.h"
#include "story/VOObject.h"
#include "storydata/MonologueClip.h"
#include "tests/storydata/SoundFixture.h"

// A step that writes its road into a shared log and stays incomplete for as many waiting frames as
// the test asks.
struct LogStep : PlotloomData::TriggerableObject
{
    std::vector<std::string>* log = nullptr;
    int32_t frames = 0;
    int32_t remaining = 0;
    std::function<void()> onTrigger;

    void Write(const std::string& what) const
    {
        if (log != nullptr)
            log->push_back(what + " " + nodeName);
    }
    bool Trigger() override
    {
        Write("trigger");
        remaining = frames;
        if (onTrigger)
            onTrigger();
        return true;
    }
    bool IsComplete() override { return remaining <= 0; }
    void OnUpdate(float /*dt*/) override { --remaining; }
    void Pause() override
    {
        Write("pause");
        TriggerableObject::Pause();
    }
    void Resume() override
    {
        Write("resume");
        TriggerableObject::Resume();
    }
    void Stop() override { Write("stop"); }
};

// A condition whose answer the test decides, counting how often it was tested.
struct CountingCondition : FWConditionalCommand
{
    bool holds = false;
    int32_t evaluated = 0;
    bool InternalEvaluateThis(GameStateModel* /*model*/) override
    {
        ++evaluated;
        return holds;
    }
};

// A command that runs the test's action.
struct ActionCommand : FWExecutableCommand
{
    std::function<void()> action;
    void Do(GameStateModel* /*model*/) override
    {
        if (action)
            action();
    }
};

// The audio fixture's booted game master and audio manager, a game-state model bound to a story with
// the variable "HINT_PROGRESS", and entry scripts built in code whose steps log into one list.
class EntryScriptFixture : public SoundFixture
{
protected:
    using EntryObject = PlotloomData::EntryObject;
    using Node = DataEditor::EditableDataObjectTreed;

    void SetUp() override
    {
        SoundFixture::SetUp();
        auto hint = std::make_unique<StoryVariable>();
        hint->nodeName = hint->objectName = "HINT_PROGRESS";
        m_story.variables.push_back(std::move(hint));
        m_story.Init();
        Model().Bind(&m_story);
    }

    void TearDown() override
    {
        // Scripts go while the game master and the audio still exist, as a scene unload has it.
        m_scripts.clear();
        SoundFixture::TearDown();
        m_clips.clear();
    }

    GameStateModel& Model() const { return *m_master->m_gameStateManager->GetCurrentModel(); }

    template <class T = EntryObject>
    T* Script(const std::string& name)
    {
        auto script = std::make_unique<T>();
        script->nodeName = name;
        T* raw = script.get();
        m_scripts.push_back(std::move(script));
        return raw;
    }

    template <class T>
    static T* Add(Node* parent, const std::string& name)
    {
        auto node = std::make_unique<T>();
        node->nodeName = name;
        node->parent = parent;
        T* raw = node.get();
        parent->AddChild(std::move(node));
        return raw;
    }

    LogStep* Step(Node* parent, const std::string& name, int32_t frames = 0)
    {
        LogStep* step = Add<LogStep>(parent, name);
        step->log = &m_log;
        step->frames = frames;
        return step;
    }

    // A conditional step; given the previous link, it continues that link's if/else-if chain.
    CountingCondition* Condition(Node* parent, const std::string& name, bool holds, CountingCondition* previous = nullptr)
    {
        auto* step = Add<PlotloomData::ConditionalObject>(parent, name);
        auto condition = std::make_unique<CountingCondition>();
        condition->holds = holds;
        condition->prev = previous;
        if (previous != nullptr)
            previous->next = condition.get();
        step->conditional = std::move(condition);
        return static_cast<CountingCondition*>(step->conditional.get());
    }

    PlotloomData::ExecutableObject* Command(Node* parent, const std::string& name, std::function<void()> action)
    {
        auto* step = Add<PlotloomData::ExecutableObject>(parent, name);
        auto command = std::make_unique<ActionCommand>();
        command->action = std::move(action);
        step->executable = std::move(command);
        return step;
    }

    PlotloomData::TimeDelayObject* Delay(Node* parent, const std::string& name, float seconds, float minTime = 0.0f)
    {
        auto* step = Add<PlotloomData::TimeDelayObject>(parent, name);
        step->timeDelay = seconds;
        step->minTime = minTime;
        return step;
    }

    // A clip of the fixture's cue sheet ("Line" plays 5 s, "Knock" 2 s).
    PlotloomData::MonologueClip* Clip(const std::string& cue)
    {
        auto clip = std::make_unique<PlotloomData::MonologueClip>();
        clip->nodeName = cue;
        clip->waveFile = std::make_unique<DataEditor::EditableDataObjectAsset>();
        m_clips.push_back(std::move(clip));
        return m_clips.back().get();
    }

    template <class T = PlotloomData::VOObject>
    T* Voice(Node* parent, const std::string& name, const std::string& cue)
    {
        T* step = Add<T>(parent, name);
        step->voClip = Clip(cue);
        return step;
    }

    static bool Playing(const PlotloomData::AudioObject* step)
    {
        ZaltAudioVoice* voice = VoiceOf(step->m_token, step->m_tokenID);
        return voice != nullptr && !voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping);
    }

    size_t Count(const std::string& entry) const { return static_cast<size_t>(std::count(m_log.begin(), m_log.end(), entry)); }

    // Outlives the master, whose model points into it.
    StoryExport m_story;
    std::vector<std::unique_ptr<PlotloomData::MonologueClip>> m_clips;
    std::vector<std::unique_ptr<EntryObject>> m_scripts;
    std::vector<std::string> m_log;
};
