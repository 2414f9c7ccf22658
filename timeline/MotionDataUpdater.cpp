#include "timeline/MotionDataUpdater.h"

void MotionDataUpdater::AddEvent(DataEditor::TimelineDurationEvent* tde, float /*sceneTime*/)
{
    if (tde != nullptr)
        m_events.push_back(tde);
}

void MotionDataUpdater::Apply(float /*sceneTime*/)
{
    // Keyed motion and root motion are not evaluated yet: the events pass through unchanged.
}

void MotionDataUpdater::Clear()
{
    m_events.clear();
    m_objectToAffect = nullptr;
}
