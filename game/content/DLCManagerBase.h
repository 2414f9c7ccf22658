#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/content/DLCManifest.h"

// The registry of installed content packages. Every file a package provides is registered under its
// sanitised name; callers ask for the package of a name to mount it and read the file from the folder
// the package answers. Newly installed packages go to the catalogue through the callback given to Init
// and stay pending, offered again each frame, until the catalogue takes them.
//
// The game master owns one manager for the whole run. Main thread only.
class DLCManagerBase
{
public:
    // One installed package (DLCPackageInfo.h).
    class DLCPackageInfo;

    // Takes a list of packages; true when it has taken every one, false to have them offered again.
    using OnNewDLCInstalled = std::function<bool(const std::vector<DLCPackageInfo*>& packages)>;

    DLCManagerBase() = default;
    virtual ~DLCManagerBase();
    DLCManagerBase(const DLCManagerBase&) = delete;
    DLCManagerBase& operator=(const DLCManagerBase&) = delete;

    // True when the sanitised name is registered; otherwise false with a warning.
    virtual bool ValidateRegisteredName(std::string_view name);
    // The same test, writing the sanitised name back into *name.
    bool ValidateRegisteredName(std::string* name);
    // Stores the installed-packages callback and follows changes of the current user.
    virtual void Init(OnNewDLCInstalled callback);
    // Runs whenever the user changes.
    virtual void HandleUserChanged() = 0;

    // Upper case, every ".BYTES" removed, "/" turned into "\": "Bundles/e1.bytes" is "BUNDLES\E1".
    static std::string GetSanitizedName(std::string_view name);

    // Mounts the package registered for the name; answers its folder, or empty text when the name is
    // not registered.
    std::string MountPackageFromName(std::string_view name);
    void UnmountPackageForName(std::string_view name);

    // Registers the name for the package; a name already registered keeps its first package.
    void AddRegisteredFilename(std::string_view objName, DLCPackageInfo* pkg);
    // Forgets every name of the package, unmounting it first when it is mounted.
    void UnregisterForPackage(DLCPackageInfo* pkg);
    // Unmounts the package of every registered name (so a package under several names once per
    // name) whose own entry is of the kind; NUM_DLC_TYPES selects every package.
    void UnmountAllPackages(DLCManifest::DLCEntry::DLCEntryType ofType);

    // Hands newly installed packages to the callback; those it refuses stay pending.
    void InstallPackages(const std::vector<DLCPackageInfo*>& newDLC);
    // Offers the pending packages to the callback; they stay pending until it takes them.
    void Update();

protected:
    void AddPendingBundles(const std::vector<DLCPackageInfo*>& pendingBundles);

    // Sanitised name to package. The order of registration is kept beside the map, because the
    // unmount-all walk goes through the names in that order and its unmounts are seen by packages.
    std::unordered_map<std::string, DLCPackageInfo*> m_registeredObjects;
    std::vector<std::string> m_registeredOrder;
    std::vector<DLCPackageInfo*> m_pendingIngestPackages;
    std::vector<DLCPackageInfo*> toAdd;
    OnNewDLCInstalled m_dlcInstalledCB;

private:
    bool ValidateSanitized(const std::string& sanitized);
    // Drops from the pending list every package of the list, leaving the others pending.
    void RemoveFromPending(const std::vector<DLCPackageInfo*>& taken);
};
