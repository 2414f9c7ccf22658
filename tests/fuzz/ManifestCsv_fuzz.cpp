// The content manifest reader over arbitrary text, with the queries that walk what it stored.
#include <cstdlib>
#include <string>

#include "engine/platform/Application.h"
#include "game/content/MobileContentManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    // No content file exists here, so the queries never touch the disk past an existence test.
    static bool s_folder = [] {
        QuorvEngine::Application::SetPersistentDataPath("/nonexistent/brimor-fuzz");
        return true;
    }();
    (void)s_folder;

    MobileContentManager& manager = MobileContentManager::Instance();
    manager.ResetForTests();
    const std::string text(AsText(data, size));
    manager.ParseManifestCSV(text);

    for (const char* id : {"E1", "E2", "E3", "E4", ""})
    {
        manager.IsContentInstalled(id);
        manager.IsSceneInstalled(id, size > 0 ? text.substr(0, data[0] % 16) : std::string("s01"));
        const Manifest* manifest = manager.FindManifest(id);
        if (manifest == nullptr)
            continue;
        for (size_t i = 0; i < manifest->m_items.size(); ++i)
        {
            const ManifestItem& item = manifest->m_items[i];
            // A stored path is empty or stays below the persistent folder; episode rows are sorted.
            if (!item.m_relativePath.empty() && !MobileContentManager::RelativePathProblem(item.m_relativePath).empty())
                std::abort();
            if (id[0] != '\0' && i > 0 && MobileContentManager::CompareScenes(manifest->m_items[i - 1].m_scene, item.m_scene) > 0)
                std::abort();
            item.PrefsKey();
        }
    }
    return 0;
}
