#pragma once

#include <functional>
#include <vector>

// The registry of installed content packages. The game master owns one for the whole run, hands it
// the catalogue's callback and lets it offer pending packages once a frame.
class DLCManagerBase
{
public:
    // One installed package; its kinds come with the platform's packages.
    class DLCPackageInfo;

    // Takes a list of packages; true when it has taken every one, false to have them offered again.
    using OnNewDLCInstalled = std::function<bool(const std::vector<DLCPackageInfo*>& packages)>;

    virtual ~DLCManagerBase();

    // Stores the installed-packages callback and follows changes of the current user.
    virtual void Init(OnNewDLCInstalled callback);
    // Runs whenever the user changes.
    virtual void HandleUserChanged() = 0;
    // Offers the pending packages to the callback; they stay pending until it takes them.
    void Update();

protected:
    std::vector<DLCPackageInfo*> m_pendingIngestPackages;
    OnNewDLCInstalled m_dlcInstalledCB;
};
