/*
 * Opens, keeps and closes the bundle behind one piece of key art for a caller that owns the record
 * and the texture. Load makes the record, Keep fills it from the caller's answer, and Unload
 * empties both. The record's lifetime doubles as the cancel signal for a load still under way.
 */
#include "storydata/KeyArt.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/assets/SimpleBundleLoader.h"
#include "ui/windows/CWindowManager.h"

namespace BrimorData::KeyArt {

void DropUIFolder(std::string& path)
{
    constexpr std::string_view c_uiFolder = "UI/";
    if (path.starts_with(c_uiFolder))
        path.erase(0, c_uiFolder.size());
}

std::string_view TextureName(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

SceneSelectionWindow* SceneSelection()
{
    const CWindowManager* windows = CWindowManager::WindowManager();
    return windows != nullptr ? windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName) : nullptr;
}

void Load(std::shared_ptr<SimpleBundleObject>& record, std::string bundleName, Arrived arrived)
{
    // Set before the load starts, because an answer inside the call already needs the caller's
    // record.
    record = std::make_shared<SimpleBundleObject>();
    record->bundleName = std::move(bundleName);
    // The answer holds the record weakly: unloading the art forgets it, which the answer then sees.
    std::weak_ptr<SimpleBundleObject> wanted = record;
    SimpleBundleLoader::LoadDLCBundle(
        record->bundleName,
        [wanted, arrived = std::move(arrived)](QuorvEngine::AssetBundle* bundle, const std::any&) {
            // Holds the record for the whole answer, even if the caller resets its own pointer
            // meanwhile.
            std::shared_ptr<SimpleBundleObject> alive = wanted.lock();
            arrived(alive.get(), bundle);
            return true;
        },
        {});
}

void Keep(SimpleBundleObject& record, QuorvEngine::AssetBundle& bundle, std::string_view path,
          QuorvEngine::Ref<QuorvEngine::Texture2D>& texture)
{
    // Kept even when the texture is not found, so Unload can still close the bundle.
    record.assetBundle = &bundle;
    texture = bundle.LoadAsset<QuorvEngine::Texture2D>(TextureName(path));
}

void Unload(std::shared_ptr<SimpleBundleObject>& record, QuorvEngine::Ref<QuorvEngine::Texture2D>& texture)
{
    texture = nullptr;
    // A record without a bundle is still loading; resetting it is enough to make the answer see
    // null.
    if (record && record->assetBundle)
        record->assetBundle->Unload(true);
    record.reset();
}

}  // namespace BrimorData::KeyArt
