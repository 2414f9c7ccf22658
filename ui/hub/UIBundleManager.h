#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/util/CObjectPool.h"
#include "game/assets/SimpleBundleObject.h"

class BrimorUI;
class CWindow;
class JournalPageUIData;

namespace QuorvEngine {
class AssetBundle;
}

// Loads the UI's asset bundles (screens, sprite atlases, fonts) by short name from "UI/", makes a
// copy of every template in them, and files the windows, journal pages, atlases and fonts where the
// rest of the UI finds them. Unloading a bundle takes the windows it brought with it.
class UIBundleManager
{
public:
    struct UIBundle
    {
        enum class eUIBundleStatus : int32_t
        {
            kNone = 0,
            kLoaded = 1,
            kUnloaded = 2,
        };

        std::unique_ptr<SimpleBundleObject> m_bundleObj;
        std::vector<QuorvEngine::Ref<CWindow>> m_windows;
        // Pages that came before the journal window; they wait here for a journal of this bundle.
        std::vector<QuorvEngine::Ref<JournalPageUIData>> m_pages;
        eUIBundleStatus Status = eUIBundleStatus::kNone;
        std::function<void()> m_loadedCB;

        // Unloads the windows (last first) and the bundle with everything taken from it. Pending
        // pages stay.
        void Unload();
    };

    static constexpr int32_t c_numBundles = 3;
    static constexpr std::string_view c_uiBundlePath = "UI/";

    // The first one made is the single instance.
    static inline UIBundleManager* s_bundleManager = nullptr;
    static UIBundleManager* Instance() { return s_bundleManager; }

    // The hub takes the atlases and fonts the bundles bring; without one they are left alone.
    explicit UIBundleManager(BrimorUI* hub = nullptr);
    ~UIBundleManager();
    UIBundleManager(const UIBundleManager&) = delete;
    UIBundleManager& operator=(const UIBundleManager&) = delete;

    // Unloads unloadBundleName first when given; then asks for bundleName unless it is listed
    // already, in which case loadedCB runs at once: a bundle is never asked for twice.
    void LoadBundle(std::string_view bundleName, std::string_view unloadBundleName = {}, std::function<void()> loadedCB = {});
    // The bundle loader's answer; always true.
    bool BundleLoadedCallback(QuorvEngine::AssetBundle* bundle, const std::any& cbParam);
    void UnloadBundle(std::string_view bundleName);
    // Unloads every listed bundle, last first, and gives every record back to the pool.
    void UnloadAll();
    // The status of the first listed bundle whose path contains the name; kNone when none does.
    UIBundle::eUIBundleStatus BundleStatus(std::string_view bundleName) const;

    const std::vector<UIBundle*>& loadedBundles() const { return m_loadedBundles; }

private:
    static std::string BundlePath(std::string_view bundleName);
    bool IsListed(const UIBundle* record) const;

    BrimorUI* m_hub = nullptr;
    std::vector<UIBundle*> m_loadedBundles;
    CObjectPool<UIBundle> m_objectPool;
};
