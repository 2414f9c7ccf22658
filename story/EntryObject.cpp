#include "story/EntryObject.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/AmbientManager.h"
#include "story/FreeroamObject.h"
#include "story/RestartObject.h"
#include "storydata/SceneProject.h"
#include "ui/hub/BrimorUI.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(EntryObject, "PlotloomData.EntryObject", TriggerableObject)
{
    type.Field("dataTags", &EntryObject::dataTags);
}

namespace {

AmbientManager* Ambients()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_ambientManager.get() : nullptr;
}

}  // namespace

EntryObject::~EntryObject()
{
    StopRunRoutine();
    // The ambient lists only point at their scripts; a script that goes leaves none of them behind.
    if (AmbientManager* ambients = Ambients())
        ambients->ForgetEntryObject(this);
}

bool EntryObject::ProjectEnabled() const { return m_owningSceneProject == nullptr || m_owningSceneProject->Enabled(); }

// ---------------------------------------------------------------------------------------------- runs

bool EntryObject::Trigger()
{
    if (!ProjectEnabled())
        return false;
    m_finished = false;
    // A running script starts again from its first step; the step it was on is dropped as it is.
    StopRunRoutine();
    m_coroutineEnumerator.Dispose();
    m_currentTriggerable = nullptr;
    return StartRunRoutine();
}

bool EntryObject::StartRunRoutine()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in EntryObject.Trigger - no game master to run " + nodeName + " on.");
        m_finished = true;
        return false;
    }
    const uint64_t run = ++m_run;
    // A new routine runs at once, before its handle comes back: meanwhile it is known by its run.
    m_startingRun = run;
    QuorvEngine::Coroutine routine = master->StartCoroutine(CR_Trigger(run));
    if (m_startingRun == run)
        m_startingRun = 0;
    if (!routine)
    {
        // The game master could not host it (and said why): the script stays idle.
        m_finished = true;
        return false;
    }
    // The run may already have ended (all its steps were immediate), or been replaced by a run that a
    // finish callback started: then the handle is not this run's to keep.
    if (run == m_run && master->IsCoroutineRunning(routine))
        m_triggerCoroutine = routine;
    return true;
}

void EntryObject::StopRunRoutine()
{
    ++m_run;
    if (!m_triggerCoroutine)
        return;
    if (GameMaster* master = GameMaster::Instance())
        master->StopCoroutine(m_triggerCoroutine);
    m_triggerCoroutine = {};
}

QuorvEngine::Routine EntryObject::CR_Trigger(uint64_t run)
{
    if (!m_coroutineEnumerator.valid())
        m_coroutineEnumerator = LazyTraversal(this);
    // A resumed run first finishes the step it was paused on.
    bool waitForCurrent = m_currentTriggerable != nullptr;
    if (waitForCurrent && m_currentTriggerable->paused())
    {
        m_currentTriggerable->Resume();
        if (run != m_run)
            co_return;
    }
    for (;;)
    {
        if (!waitForCurrent)
        {
            TriggerableObject* step = nullptr;
            if (!m_coroutineEnumerator.Next(step))
                break;
            m_currentTriggerable = step;
            if (QuorvEngine::AsRegistered<RestartObject>(step) != nullptr)
            {
                // The restart routine takes over; this run never finishes.
                if (TriggerInTraversal(step))
                    step->Trigger();
                if (run == m_run)
                    m_triggerCoroutine = {};
                co_return;
            }
            if (TriggerInTraversal(step))
                step->Trigger();
            if (run != m_run)
                co_return;
            if (m_currentTriggerable == nullptr)
            {
                if (m_paused)
                    break;
                continue;
            }
        }
        waitForCurrent = false;
        while (m_currentTriggerable != nullptr && !m_currentTriggerable->IsComplete())
        {
            if (run != m_run)
                co_return;
            m_currentTriggerable->OnUpdate(QuorvEngine::Time::deltaTime());
            if (run != m_run)
                co_return;
            co_await QuorvEngine::NextFrame{};
        }
        if (run != m_run)
            co_return;
        if (m_paused)
            break;
    }
    m_triggerCoroutine = {};
    // A paused script keeps its traversal and current step for a later resume.
    if (!m_paused)
        FinishRun();
}

void EntryObject::FinishRun()
{
    m_coroutineEnumerator.Dispose();
    m_currentTriggerable = nullptr;
    if (AmbientManager* ambients = Ambients())
        ambients->RemoveFromTriggerOnFinished(this);
    // The run is over before anyone hears of it: a callback that triggers the script again starts a
    // new run whose state and callbacks must stay as that run leaves them.
    QuorvEngine::Event<> callbacks = m_callback;
    m_callback.Clear();
    m_finished = true;
    callbacks.Invoke();
}

void EntryObject::Pause()
{
    TriggerableObject::Pause();
    PauseEntryObject();
}

void EntryObject::PauseEntryObject()
{
    if (!ProjectEnabled())
    {
        StopEntryObject();
        return;
    }
    m_paused = true;
    if (HasRunRoutine())
    {
        if (m_currentTriggerable != nullptr)
            m_currentTriggerable->Pause();
        StopRunRoutine();
        return;
    }
    m_tempChildren.clear();
    GetChildrenOfTypeRecursively(m_tempChildren);
    for (TriggerableObject* step : m_tempChildren)
        if (!step->IsComplete())
            step->Pause();
    m_tempChildren.clear();
    CommonTools::Output::ErrorMsg("Error in EntryObject.PauseEntryObject - Entry object had no running coroutine to pause.");
}

void EntryObject::ResumeEntryObject()
{
    const FreeroamObject* area = GetAncestorOfType<FreeroamObject>();
    if ((area != nullptr && !area->Enabled()) || !ProjectEnabled())
    {
        StopEntryObject();
        return;
    }
    m_paused = false;
    m_finished = false;
    StopRunRoutine();
    StartRunRoutine();
}

void EntryObject::StopEntryObject()
{
    m_paused = false;
    m_finished = true;
    StopRunRoutine();
    if (TriggerableObject* step = m_currentTriggerable)
    {
        step->Stop();
        m_currentTriggerable = nullptr;
    }
    m_coroutineEnumerator.Dispose();
    if (AmbientManager* ambients = Ambients())
        ambients->EntryObjectStopped(this);
}

QuorvEngine::Routine EntryObject::CR_Restart()
{
    if (!ProjectEnabled())
        co_return;
    StopRunRoutine();
    m_currentTriggerable = nullptr;
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
        master->m_brimorUI->ClearSubtitles();
    const std::weak_ptr<const void> life = LifeToken();
    co_await QuorvEngine::NextFrame{};
    // A script unloaded meanwhile is not started again.
    if (life.expired() || Destroying)
        co_return;
    m_coroutineEnumerator.Dispose();
    Trigger();
}

void EntryObject::InstantTraversal()
{
    StepTraversal walk = LazyTraversal(this);
    for (TriggerableObject* step = nullptr; walk.Next(step);)
        if (TriggerInTraversal(step))
            step->Trigger();
}

// ---------------------------------------------------------------------------------- load life cycle

void EntryObject::PostLoadLate()
{
    TriggerableObject::PostLoadLate();
    m_owningSceneProject = QuorvEngine::AsRegistered<SceneProject>(m_owningProject);
}

void EntryObject::UnloadEarly()
{
    StopRunRoutine();
    m_coroutineEnumerator.Dispose();
    m_currentTriggerable = nullptr;
    TriggerableObject::UnloadEarly();
}

void EntryObject::Unload()
{
    TriggerableObject::Unload();
    m_tempChildren.clear();
    m_owningSceneProject = nullptr;
}

}  // namespace PlotloomData
