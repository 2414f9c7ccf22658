#pragma once

#include "story/ImportedObject.h"
#include "story/StepTraversal.h"

namespace PlotloomData {

class EntryObject;

// A step of an entry script: something a traversal can trigger and a run waits for.
class TriggerableObject : public ImportedObject
{
    QUORV_TYPE(TriggerableObject, ImportedObject)

public:
    bool m_isPaused = false;
    bool paused() const { return m_isPaused; }

    // Starts the step; the answer says whether it started (a run does not look at it).
    virtual bool Trigger() = 0;
    virtual bool IsComplete() = 0;
    // Whether the walk produces the step itself.
    virtual bool IncludeInTraversal() { return true; }
    // Whether the walk goes into the step's children.
    virtual bool IncludeChildrenInTraversal(EntryObject* /*root*/) { return true; }
    // Called once per frame a run waits for the step, with the scaled frame time.
    virtual void OnUpdate(float /*dt*/) {}
    virtual void Pause() { m_isPaused = true; }
    virtual void Resume() { m_isPaused = false; }
    // The step first (unless excluded or the root), then its children depth first, with a run of
    // conditional siblings taken as one if/else-if chain.
    virtual StepTraversal LazyTraversal(EntryObject* root);
    virtual void Stop() {}

    // The nearest entry script above the step, or none.
    EntryObject* OwningEntryObject() const;
};

}  // namespace PlotloomData
