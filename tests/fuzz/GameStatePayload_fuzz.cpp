// The payload of a save: any bytes read as a game-state model and merged into a running one, which
// is written again; and the same bytes read as the compact records of a variable and an item state.
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/files/MyBinaryReader.h"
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
        MyBinaryReader reader(std::span(data, size));
        GameStateVariableModel variable;
        variable.Deserialize(reader);
        GameStateItemModel item;
        item.Deserialize(reader);
    }
    DataEditor::EditableDataObjectManager::Clear();
    return 0;
}
