// A folder name under the saves root, read as a backup title of either manager and every slot. What
// it accepts is the title, the slot in two digits and a finite time, nothing more.
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "save/GameDataBackupManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    for (std::string_view title : {"BackupSave", "BackupBonusSave"})
        for (int32_t slot = -1; slot <= 3; ++slot)
            if (std::optional<GameDataBackupManager::TitleValues> entry = GameDataBackupManager::ReadTitle(name, title, slot))
            {
                if (!std::isfinite(entry->m_timeValue) || entry->m_slot != slot || entry->m_name != name ||
                    !name.starts_with(fmt::format("{0}_{1:02}_", title, slot)))
                    __builtin_trap();
            }
    return 0;
}
