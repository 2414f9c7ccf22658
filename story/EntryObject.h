#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "story/TriggerableObject.h"

namespace PlotloomData {

class SceneProject;

// An entry script: the root of a tree of steps, run as a routine on the game master. A run walks the
// steps lazily, triggers each and waits frame by frame until it is complete; a nested script is one
// step that its parent does not wait for. Ambients start, pause, resume and stop scripts; screens
// replay them instantly to rebuild their text.
class EntryObject : public TriggerableObject
{
    QUORV_TYPE(EntryObject, TriggerableObject)

public:
    ~EntryObject() override;

    std::map<std::string, std::string> dataTags;

    // ---- steps ----
    // Starts a run from the first step (a running script starts again); false when the script's scene
    // project is not enabled or there is no game master to run on.
    bool Trigger() override;
    // A parent never waits for a nested script.
    bool IsComplete() override { return true; }
    // Only the root of a walk is walked into; a nested script is produced as a single step.
    bool IncludeChildrenInTraversal(EntryObject* root) override { return root == this; }
    void Pause() override;
    void Stop() override { StopEntryObject(); }

    // ---- runs ----
    void PauseEntryObject();
    void ResumeEntryObject();
    void StopEntryObject();
    // Triggers every accepted step at once, without waiting and without touching the run.
    virtual void InstantTraversal();
    // Where text steps hand their text; nothing here.
    virtual void TextTriggered(const std::string& /*text*/, const std::string& /*textKey*/) {}
    // Whether a visited step is triggered; a rejected one is still waited for.
    virtual bool TriggerInTraversal(TriggerableObject* /*step*/) { return true; }

    // ---- load life cycle ----
    void PostLoadLate() override;
    void UnloadEarly() override;
    void Unload() override;

    bool isActive() const { return m_coroutineEnumerator.valid(); }
    bool isPaused() const { return m_paused; }
    bool Finished() const { return m_finished; }
    TriggerableObject* CurrentTriggerable() const { return m_currentTriggerable; }
    // The current step is a T or derives from it.
    template <class T>
    bool CheckCurrentTriggerableType() const
    {
        return QuorvEngine::AsRegistered<T>(m_currentTriggerable) != nullptr;
    }
    // Whether the scene project the script belongs to (when it is one) is enabled.
    bool ProjectEnabled() const;

    // Started by a restart step of the script: ends the run and starts again one frame later.
    QuorvEngine::Routine CR_Restart();

    QuorvEngine::Coroutine m_triggerCoroutine;
    StepTraversal m_coroutineEnumerator;
    bool m_paused = false;
    bool m_finished = true;
    SceneProject* m_owningSceneProject = nullptr;
    TriggerableObject* m_currentTriggerable = nullptr;
    // Finish callbacks: called once when a run finishes, then dropped.
    QuorvEngine::Event<> m_callback;
    std::vector<TriggerableObject*> m_tempChildren;

private:
    QuorvEngine::Routine CR_Trigger(uint64_t run);
    bool StartRunRoutine();
    void StopRunRoutine();
    void FinishRun();
    // A run routine exists: its handle is kept, or it is being started.
    bool HasRunRoutine() const { return m_triggerCoroutine || (m_startingRun != 0 && m_startingRun == m_run); }
    // Every stop or start of the run routine moves this on. A routine that is still on the stack
    // when it was stopped (a step stopped or restarted its own script) sees the change at its next
    // check and ends there, leaving the script's state to the run that replaced it.
    uint64_t m_run = 0;
    uint64_t m_startingRun = 0;
};

}  // namespace PlotloomData
