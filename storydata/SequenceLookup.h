#pragma once

#include "story/Sequence.h"
#include "storydata/TimelineEvent.h"

namespace PlotloomData {

// The sequences a point marker publishes its time to: the nearest sequence at or above the marker's
// owner (in- and out-points), or the marker's mode when that is a sequence (the continuous points).
inline Sequence* OwnerSequence(const DataEditor::TimelineEvent& marker)
{
    DataEditor::EditableDataObjectTreed* owner = marker.owner();
    return owner != nullptr ? owner->GetAncestorOfType<Sequence>() : nullptr;
}

inline Sequence* ModeSequence(const DataEditor::TimelineEvent& marker)
{
    return QuorvEngine::AsRegistered<Sequence>(marker.mode);
}

}  // namespace PlotloomData
