// A save file: any bytes unwrapped from the save envelope, and what comes out (or the bytes
// themselves, when the envelope refuses them) read as a slot header, a bonus-episode record and a
// preferences payload.
#include "foundation/data/EditableDataObjectManager.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveEbbmark.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    {
        GameDataSaveManager saves;
        const std::optional<std::vector<uint8_t>> unwrapped = saves.CheckAndUnHashArray(std::span(data, size));
        const std::span<const uint8_t> payload = unwrapped ? std::span<const uint8_t>(*unwrapped) : std::span(data, size);
        if (std::unique_ptr<GameDataSave> header = GameDataSave::ReadFromBuffer(payload))
            header->WriteToBuffer();
        if (std::unique_ptr<GameDataSaveEbbmark> record = GameDataSaveEbbmark::ReadFromBuffer(payload))
            record->WriteToBuffer();
        OmbrelPrefs::ReadFromBuffer(payload);
        OmbrelPrefs::WriteToBuffer();
    }
    OmbrelPrefs::ResetForTests();
    DataEditor::EditableDataObjectManager::Clear();
    return 0;
}
