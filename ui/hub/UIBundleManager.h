#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Which UI bundles are in memory. The UI's bundles are stand-ins that load at once, so a bundle the
// hub asked for counts as loaded until it is unloaded.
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
    };

    static inline UIBundleManager* s_bundleManager = nullptr;

    // kNone for a bundle never asked for.
    UIBundle::eUIBundleStatus BundleStatus(std::string_view name) const;
    void LoadBundle(std::string_view name) { m_status[std::string(name)] = UIBundle::eUIBundleStatus::kLoaded; }
    void UnloadBundle(std::string_view name) { m_status[std::string(name)] = UIBundle::eUIBundleStatus::kUnloaded; }

private:
    std::map<std::string, UIBundle::eUIBundleStatus, std::less<>> m_status;
};
