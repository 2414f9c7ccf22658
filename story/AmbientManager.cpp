/*
 * Keeps track of triggered ambient scripts and lets one priority script at a time hold back
 * others. New scripts pass through HandleEntryObject, which starts or resumes them, pauses the
 * given list for a priority script, or queues a plain script while a priority runs. The scripts'
 * m_callback leads back here: HandlePriorityAmbient resumes what was held back, and
 * CleanupFinishedAmbients drops inactive scripts. The lists hold raw pointers, so a script must
 * leave them before it is destroyed.
 */
#include "story/AmbientManager.h"

#include <algorithm>

#include "foundation/util/CallRecorder.h"
#include "story/AudioObject.h"

using PlotloomData::EntryObject;

namespace {

bool Contains(const std::vector<EntryObject*>& list, const EntryObject* script)
{
    return std::find(list.begin(), list.end(), script) != list.end();
}

void AppendOnce(std::vector<EntryObject*>& list, EntryObject* script)
{
    if (!Contains(list, script))
        list.push_back(script);
}

void EraseFirst(std::vector<EntryObject*>& list, const EntryObject* script)
{
    if (auto found = std::find(list.begin(), list.end(), script); found != list.end())
        list.erase(found);
}

}  // namespace

AmbientManager::AmbientManager() { CallRecorder::Record("new AmbientManager"); }

// A priority script started this way pauses the triggered scripts of all modes, since
// m_objectsTriggered is the list handed on.
void AmbientManager::HandleGenericEntryObject(EntryObject* script, bool priority, ModeObject* mode)
{
    if (script == nullptr)
        return;
    if (mode != nullptr)
        m_objectsTriggeredPerMode[mode].push_back(script);
    if (priority)
        m_currentPriorityMode.Set(mode);
    HandleEntryObject(m_objectsTriggered, script, priority);
}

// Hands on only this mode's list, so the pause for a priority script does not reach scripts listed
// under other modes alone.
void AmbientManager::HandleEntryObjectForMode(EntryObject* script, ModeObject* mode, bool priority)
{
    if (script == nullptr || mode == nullptr)
        return;
    std::vector<EntryObject*>& modeList = m_objectsTriggeredPerMode[mode];
    AppendOnce(modeList, script);
    if (priority)
        m_currentPriorityMode.Set(mode);
    HandleEntryObject(modeList, script, priority);
}

void AmbientManager::HandleEntryObject(std::vector<EntryObject*>& listToPause, EntryObject* script, bool priority)
{
    if (m_priorityRunning && !priority)
    {
        // Started when the priority ambient ends.
        m_triggerOnPriorityFinished.push_back(script);
        return;
    }
    // Comes before PauseList, because ending the old priority resumes scripts that the new one
    // must pause again.
    if (m_currentPriority && priority)
        StopPriorityAmbient();
    AppendOnce(m_objectsTriggered, script);
    // A copy: a script that stops instead of pausing leaves the manager's lists.
    if (priority)
        PauseList(std::vector<EntryObject*>(listToPause), script);
    if (!script->isActive())
    {
        // The handler and the priority state are set before Trigger. If the script finishes inside
        // that call, HandlePriorityAmbient can clear the state; set afterwards, m_priorityRunning
        // would stay true with nothing running, and later plain scripts would only queue.
        RegisterFinish(script, priority, false);
        if (priority)
        {
            m_currentPriority.Set(script);
            m_priorityRunning = true;
        }
        script->Trigger();
        return;
    }
    script->ResumeEntryObject();
    RegisterFinish(script, priority, true);
    if (priority)
    {
        m_currentPriority.Set(script);
        m_priorityRunning = true;
    }
}

void AmbientManager::RegisterFinish(EntryObject* script, bool priority, bool replaceAll)
{
    // Drops the handler of the script's earlier role; a running plain ambient raised to priority
    // would otherwise keep CleanupFinishedAmbients beside HandlePriorityAmbient.
    if (replaceAll)
        script->m_callback.Clear();
    if (priority)
        script->m_callback.SubscribeOnce(this, &AmbientManager::HandlePriorityAmbient);
    else
        script->m_callback.SubscribeOnce(this, &AmbientManager::CleanupFinishedAmbients);
}

void AmbientManager::StopPriorityAmbient()
{
    CallRecorder::Record("AmbientManager.StopPriorityAmbient");
    if (EntryObject* priority = m_currentPriority.Get(); m_priorityRunning && priority != nullptr)
    {
        priority->StopEntryObject();
        HandlePriorityAmbient();
    }
    // Comes last because HandlePriorityAmbient has just resumed scripts; those now at an audio
    // step are paused again.
    PauseAudioAmbients();
}

void AmbientManager::HandlePriorityAmbient()
{
    CleanupFinishedAmbients();
    // Cleared before the resume calls: with the flag still set and the priority script paused,
    // they would resume that script alone and return.
    m_priorityRunning = false;
    if (ModeObject* mode = m_currentPriorityMode.Get())
        ResumeTriggeredObjectsForMode(mode);
    else
        ResumeAllTriggeredObjects();
    // Works on a copy, because a resumed script that stops can change the queue through
    // EntryObjectStopped. The last one queued goes first: A, B, C resume as C, B, A.
    const std::vector<EntryObject*> waiting = m_triggerOnPriorityFinished;
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it)
    {
        EntryObject* script = *it;
        script->ResumeEntryObject();
        if (!script->isPaused() && !script->Finished())
            AppendOnce(m_objectsTriggered, script);
    }
    m_triggerOnPriorityFinished.clear();
    m_currentPriorityMode.Set(nullptr);
    m_currentPriority.Set(nullptr);
}

void AmbientManager::CleanupFinishedAmbients()
{
    const size_t before = m_objectsTriggered.size();
    std::erase_if(m_objectsTriggered, [](const EntryObject* script) { return !script->isActive(); });
    // The mode lists are filtered only if a script was dropped: with three triggered and one
    // inactive, the size falls from 3 to 2 and the filter runs.
    if (m_objectsTriggered.size() == before)
        return;
    for (auto& [mode, list] : m_objectsTriggeredPerMode)
        std::erase_if(list, [this](const EntryObject* script) {
            // A queued script may be in its mode's list but not yet in m_objectsTriggered; without
            // the second test it would lose its mode while waiting.
            return !Contains(m_objectsTriggered, script) && !Contains(m_triggerOnPriorityFinished, script);
        });
}

void AmbientManager::PauseList(const std::vector<EntryObject*>& list, const EntryObject* scriptToLeave)
{
    for (EntryObject* script : list)
        if (script != scriptToLeave && !script->isPaused())
            script->Pause();
}

void AmbientManager::ResumeList(const std::vector<EntryObject*>& list)
{
    for (EntryObject* script : list)
        if (script->isPaused())
            script->ResumeEntryObject();
}

void AmbientManager::PauseTriggeredObjectsForMode(ModeObject* mode, EntryObject* scriptToLeave)
{
    if (const std::vector<EntryObject*>* list = ObjectsOfMode(mode))
        PauseList(std::vector<EntryObject*>(*list), scriptToLeave);
}

void AmbientManager::ResumeTriggeredObjectsForMode(ModeObject* mode)
{
    const std::vector<EntryObject*>* list = ObjectsOfMode(mode);
    if (list == nullptr)
        return;
    if (EntryObject* priority = m_currentPriority.Get(); m_priorityRunning && priority != nullptr && priority->isPaused())
    {
        // Only the priority ambient goes on; the others wait for it to end.
        m_currentPriorityMode.Set(mode);
        priority->m_callback.SubscribeOnce(this, &AmbientManager::HandlePriorityAmbient);
        priority->ResumeEntryObject();
        return;
    }
    ResumeList(std::vector<EntryObject*>(*list));
}

void AmbientManager::PauseAllTriggeredObjects() { PauseList(std::vector<EntryObject*>(m_objectsTriggered), nullptr); }

void AmbientManager::ResumeAllTriggeredObjects()
{
    if (EntryObject* priority = m_currentPriority.Get(); m_priorityRunning && priority != nullptr && priority->isPaused())
    {
        priority->m_callback.SubscribeOnce(this, &AmbientManager::HandlePriorityAmbient);
        priority->ResumeEntryObject();
        return;
    }
    ResumeList(std::vector<EntryObject*>(m_objectsTriggered));
}

// Only lists the script; it is not triggered, paused or given a finish handler here.
void AmbientManager::EnsureAttachedToMode(EntryObject* script, ModeObject* mode)
{
    if (script == nullptr || mode == nullptr)
        return;
    AppendOnce(m_objectsTriggeredPerMode[mode], script);
    AppendOnce(m_objectsTriggered, script);
}

// The priority state stays as it is; HandlePriorityAmbient is what resets it.
void AmbientManager::EntryObjectStopped(EntryObject* script)
{
    for (auto& [mode, list] : m_objectsTriggeredPerMode)
        EraseFirst(list, script);
    EraseFirst(m_objectsTriggered, script);
    EraseFirst(m_triggerOnPriorityFinished, script);
}

void AmbientManager::RemoveFromTriggerOnFinished(EntryObject* script) { EraseFirst(m_triggerOnPriorityFinished, script); }

void AmbientManager::PauseAudioAmbients()
{
    const std::vector<EntryObject*> scripts = m_objectsTriggered;
    // Scripts whose current step is not an audio one go on running.
    for (EntryObject* script : scripts)
        if (!script->paused() && !script->Finished() && script->CheckCurrentTriggerableType<PlotloomData::AudioObject>())
            script->PauseEntryObject();
}

void AmbientManager::PurgeAllAmbients()
{
    CallRecorder::Record("AmbientManager.PurgeAllAmbients");
    // A copy again, since stopping a script can take it out of the list being walked. Scripts
    // found only in the queue are dropped without being stopped.
    const std::vector<EntryObject*> scripts = m_objectsTriggered;
    for (EntryObject* script : scripts)
        script->StopEntryObject();
    m_objectsTriggered.clear();
    m_objectsTriggeredPerMode.clear();
    m_triggerOnPriorityFinished.clear();
    m_priorityRunning = false;
}

void AmbientManager::ForgetEntryObject(const EntryObject* script)
{
    auto isScript = [script](const EntryObject* listed) { return listed == script; };
    // Removes each copy, as HandleGenericEntryObject can list a script more than once under a
    // mode.
    for (auto& [mode, list] : m_objectsTriggeredPerMode)
        std::erase_if(list, isScript);
    std::erase_if(m_objectsTriggered, isScript);
    std::erase_if(m_triggerOnPriorityFinished, isScript);
}

const std::vector<EntryObject*>* AmbientManager::ObjectsOfMode(const ModeObject* mode) const
{
    // Uses find, not operator[], so asking about an unknown mode adds no empty list. The pointer
    // leads into the map, and callers copy the list before they pause or resume its scripts.
    auto found = m_objectsTriggeredPerMode.find(mode);
    return found != m_objectsTriggeredPerMode.end() ? &found->second : nullptr;
}
