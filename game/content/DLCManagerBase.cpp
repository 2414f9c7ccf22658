/*
 * Maps sanitised file names to the packages that provide them, and holds packages the catalogue
 * has not yet taken. A caller's name is sanitised before the lookup, so differences in case,
 * slashes or postfix lead to the same entry. AddRegisteredFilename writes a name to the map, the
 * order list and the package's Keys, and UnregisterForPackage relies on the three agreeing.
 * InstallPackages and Update both offer packages to the callback from Init, which therefore has to
 * run first: without a callback, one logs an error and the other does nothing.
 */
#include "game/content/DLCManagerBase.h"

#include <algorithm>

#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/content/DLCPackageInfo.h"
#include "save/OmbrelUserManager.h"

using CommonTools::Output;
using DLCEntryType = DLCManifest::DLCEntry::DLCEntryType;

// The subscription refers to this object, so it has to end before the object does.
DLCManagerBase::~DLCManagerBase() { OmbrelUserManager::onUserChanged.Unsubscribe(this, &DLCManagerBase::HandleUserChanged); }

std::string DLCManagerBase::GetSanitizedName(std::string_view name)
{
    static constexpr std::string_view c_bundlePostfix = ".BYTES";
    std::string upper(name);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    std::string sanitized;
    sanitized.reserve(upper.size());
    // The text is already upper case, so ".bytes" matches in any mix of case. A remainder shorter
    // than the postfix compares as unequal and is copied character by character.
    for (size_t at = 0; at < upper.size();)
    {
        if (upper.compare(at, c_bundlePostfix.size(), c_bundlePostfix) == 0)
        {
            at += c_bundlePostfix.size();
            continue;
        }
        sanitized += upper[at] == '/' ? '\\' : upper[at];
        ++at;
    }
    return sanitized;
}

bool DLCManagerBase::ValidateSanitized(const std::string& sanitized)
{
    // A name that is nothing but the postfix, such as ".bytes", ends up here as well.
    if (sanitized.empty())
    {
        Output::WarningMsg("ValidateRegisteredName() : could not find package info, name is null or empty.");
        return false;
    }
    if (m_registeredObjects.count(sanitized) != 0)
        return true;
    Output::WarningMsg("ValidateRegisteredName() : could not find package info for name " + sanitized);
    return false;
}

bool DLCManagerBase::ValidateRegisteredName(std::string_view name) { return ValidateSanitized(GetSanitizedName(name)); }

bool DLCManagerBase::ValidateRegisteredName(std::string* name)
{
    if (name == nullptr)
        return ValidateSanitized(std::string());
    *name = GetSanitizedName(*name);
    // The caller's text has been rewritten by now, even when the answer is false.
    return ValidateSanitized(*name);
}

void DLCManagerBase::Init(OnNewDLCInstalled callback)
{
    CallRecorder::Record("DLCManagerBase.Init");
    m_dlcInstalledCB = std::move(callback);
    OmbrelUserManager::onUserChanged.SubscribeOnce(this, &DLCManagerBase::HandleUserChanged);
}

std::string DLCManagerBase::MountPackageFromName(std::string_view name)
{
    std::string sanitized(name);
    if (!ValidateRegisteredName(&sanitized))
        return std::string();
    // The string now holds the very key that was just validated, so the lookup finds its entry.
    return m_registeredObjects.at(sanitized)->MountPackage();
}

void DLCManagerBase::UnmountPackageForName(std::string_view name)
{
    std::string sanitized(name);
    if (ValidateRegisteredName(&sanitized))
        m_registeredObjects.at(sanitized)->UnmountPackage();
}

void DLCManagerBase::AddRegisteredFilename(std::string_view objName, DLCPackageInfo* pkg)
{
    if (pkg == nullptr)
    {
        Output::ErrorMsg("AddRegisteredFilename() : no package given for " + std::string(objName));
        return;
    }
    std::string sanitized = GetSanitizedName(objName);
    if (m_registeredObjects.count(sanitized) != 0)
        return;
    // UnregisterForPackage walks this list of keys to find what the package registered. The map
    // takes the string last, because the move gives up its contents.
    pkg->Keys.push_back(sanitized);
    m_registeredOrder.push_back(sanitized);
    m_registeredObjects.emplace(std::move(sanitized), pkg);
}

void DLCManagerBase::UnregisterForPackage(DLCPackageInfo* pkg)
{
    if (pkg == nullptr)
        return;
    for (const std::string& key : pkg->Keys)
    {
        auto found = m_registeredObjects.find(key);
        // Only the package's own registrations go; a name that another package holds stays.
        if (found == m_registeredObjects.end() || found->second != pkg)
            continue;
        if (pkg->IsMounted())
            pkg->UnmountPackage();
        m_registeredObjects.erase(found);
        // The key belongs to the package's own list, so it is still valid after the map entry is
        // erased. The order list must lose the name too, or a later registration would enter it
        // twice.
        m_registeredOrder.erase(std::find(m_registeredOrder.begin(), m_registeredOrder.end(), key));
    }
    pkg->Keys.clear();
}

void DLCManagerBase::UnmountAllPackages(DLCEntryType ofType)
{
    // A copy of the order: an unmount may unregister names.
    const std::vector<std::string> names = m_registeredOrder;
    for (const std::string& name : names)
    {
        // Looked up afresh for each name, since an earlier unmount in this walk may have removed
        // it.
        auto found = m_registeredObjects.find(name);
        if (found == m_registeredObjects.end())
            continue;
        DLCPackageInfo* pkg = found->second;
        // A package without a manifest has no known kind: only the every-kind filter selects it.
        const bool selected = ofType == DLCEntryType::NUM_DLC_TYPES ||
                              (pkg->Manifest != nullptr && pkg->Manifest->m_DLCPackageInfo.DlcType == ofType);
        if (selected)
            pkg->UnmountPackage();
    }
}

void DLCManagerBase::InstallPackages(const std::vector<DLCPackageInfo*>& newDLC)
{
    if (!m_dlcInstalledCB)
    {
        Output::ErrorMsg("InstallBundles() - OnNewDLCInstalled callback is null, make sure callback passed to Init is valid.");
        return;
    }
    // The callback may install or refuse more packages while it runs, so it gets its own copy.
    const std::vector<DLCPackageInfo*> offered = newDLC;
    // Acceptance also clears packages still waiting from an earlier refusal; a refusal queues them
    // for Update.
    if (m_dlcInstalledCB(offered))
        RemoveFromPending(offered);
    else
        AddPendingBundles(offered);
}

void DLCManagerBase::AddPendingBundles(const std::vector<DLCPackageInfo*>& pendingBundles)
{
    toAdd.clear();
    for (DLCPackageInfo* pkg : pendingBundles)
    {
        // A package refused again while it is still waiting keeps its place and is not queued a
        // second time.
        if (std::find(m_pendingIngestPackages.begin(), m_pendingIngestPackages.end(), pkg) == m_pendingIngestPackages.end())
            toAdd.push_back(pkg);
    }
    m_pendingIngestPackages.insert(m_pendingIngestPackages.end(), toAdd.begin(), toAdd.end());
    toAdd.clear();
}

void DLCManagerBase::RemoveFromPending(const std::vector<DLCPackageInfo*>& taken)
{
    std::erase_if(m_pendingIngestPackages,
                  [&](DLCPackageInfo* pkg) { return std::find(taken.begin(), taken.end(), pkg) != taken.end(); });
}

void DLCManagerBase::Update()
{
    CallRecorder::Record("DLCManagerBase.Update");
    if (m_pendingIngestPackages.empty() || !m_dlcInstalledCB)
        return;
    // The pending list as it stands is offered; packages that arrive during the call stay pending.
    const std::vector<DLCPackageInfo*> offered = m_pendingIngestPackages;
    // With A and B pending and C added during the call, acceptance removes A and B and leaves C
    // for the next Update. After a refusal, everything offered stays pending.
    if (m_dlcInstalledCB(offered))
        RemoveFromPending(offered);
}
