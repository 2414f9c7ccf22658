#pragma once

namespace PlotloomData {
class EntryObject;
}

// The ambient entry scripts that run beside the story graph. A plain object owned by the game master.
class AmbientManager
{
public:
    AmbientManager();
    // Stops every triggered entry script and empties the triggered list, the per-mode table and the
    // priority-finished list.
    void PurgeAllAmbients();
    // Stops the running priority ambient, so a spoken line of the story silences ambient chatter.
    // Noted only until ambients run.
    void StopPriorityAmbient();

    // The priority ambient, while one is recorded; the ambients' runs fill it.
    PlotloomData::EntryObject* m_currentPriority = nullptr;
};
