#include "ui/hub/UIBundleManager.h"

UIBundleManager::UIBundle::eUIBundleStatus UIBundleManager::BundleStatus(std::string_view name) const
{
    const auto found = m_status.find(name);
    return found != m_status.end() ? found->second : UIBundle::eUIBundleStatus::kNone;
}
