// The payload of a save: any bytes read as a game-state model and merged into a running one, which
// is written again.
#include "foundation/data/EditableDataObjectManager.h"
#include "story/GameStateModel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    {
        StoryExport story;
        GameStateModel running;
        running.Bind(&story);
        std::unique_ptr<GameStateModel> loaded = GameStateModel::ReadFromBuffer(std::span(data, size));
        if (loaded != nullptr && running.SetFromExisting(loaded.get()))
        {
            loaded.reset();
            running.WriteToBuffer();
        }
    }
    DataEditor::EditableDataObjectManager::Clear();
    return 0;
}
