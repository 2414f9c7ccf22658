#pragma once

#include <unordered_map>
#include <vector>

#include "foundation/data/Ptr.h"
#include "story/EntryObject.h"
#include "storydata/ModeObject.h"

// The ambient entry scripts that run beside the story graph: which run, which mode object each is
// bound to, and at most one priority ambient (a line the player asked for) that pauses the others
// while it runs and lets them go on when it ends. A plain object owned by the game master.
class AmbientManager
{
public:
    using EntryObject = PlotloomData::EntryObject;
    using ModeObject = DataEditor::ModeObject;

    AmbientManager();

    // The entry point of every caller: binds the script to the mode when one is given (a script may
    // be listed twice), then starts or resumes it; a priority request pauses every other ambient.
    void HandleGenericEntryObject(EntryObject* script, bool priority, ModeObject* mode);
    // Binds the script to the mode once; a priority request pauses only that mode's scripts.
    void HandleEntryObjectForMode(EntryObject* script, ModeObject* mode, bool priority);
    // Stops the priority ambient and lets the others go on, then pauses every ambient on an audio step.
    void StopPriorityAmbient();
    void PauseTriggeredObjectsForMode(ModeObject* mode, EntryObject* scriptToLeave);
    // Resumes the mode's scripts, or only the priority ambient when it runs and is paused.
    void ResumeTriggeredObjectsForMode(ModeObject* mode);
    void PauseAllTriggeredObjects();
    void ResumeAllTriggeredObjects();
    void EnsureAttachedToMode(EntryObject* script, ModeObject* mode);
    // Forgets one listing of a stopped script in every list; the priority record stays.
    void EntryObjectStopped(EntryObject* script);
    void RemoveFromTriggerOnFinished(EntryObject* script);
    void PauseAudioAmbients();
    // Stops and forgets every ambient. The priority record keeps naming its script.
    void PurgeAllAmbients();
    // Drops every listing of a script that is going away.
    void ForgetEntryObject(const EntryObject* script);

    // The finish callbacks the manager registers on the scripts it starts.
    void HandlePriorityAmbient();
    void CleanupFinishedAmbients();

    bool RunningPriorityAmbient() const { return m_priorityRunning; }
    // The priority ambient while its record exists.
    EntryObject* CurrentPriorityAmbient() const { return m_currentPriority.Get(); }
    ModeObject* CurrentPriorityMode() const { return m_currentPriorityMode.Get(); }
    const std::vector<EntryObject*>& objectsTriggered() const { return m_objectsTriggered; }
    const std::vector<EntryObject*>& triggerOnPriorityFinished() const { return m_triggerOnPriorityFinished; }
    // The scripts bound to the mode; none when it has no list.
    const std::vector<EntryObject*>* ObjectsOfMode(const ModeObject* mode) const;

private:
    void HandleEntryObject(std::vector<EntryObject*>& listToPause, EntryObject* script, bool priority);
    void RegisterFinish(EntryObject* script, bool priority, bool replaceAll);
    void PauseList(const std::vector<EntryObject*>& list, const EntryObject* scriptToLeave);
    void ResumeList(const std::vector<EntryObject*>& list);

    std::vector<EntryObject*> m_objectsTriggered;
    std::unordered_map<const ModeObject*, std::vector<EntryObject*>> m_objectsTriggeredPerMode;
    std::vector<EntryObject*> m_triggerOnPriorityFinished;
    bool m_priorityRunning = false;
    DataEditor::Ptr<EntryObject> m_currentPriority;
    DataEditor::Ptr<ModeObject> m_currentPriorityMode;
};
