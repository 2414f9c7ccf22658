#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/content/DLCManagerBase.h"
#include "game/content/DLCManifest.h"

namespace QuorvEngine {
class Entity;
}

// One installed content package. A concrete package kind says how it is mounted and where its files
// are read from; the registry only asks it to mount and unmount.
//
// Packages belong to the concrete manager that installs them. The registry and the pending list keep
// plain pointers, so a package is unregistered (UnregisterForPackage) before it is destroyed.
class DLCManagerBase::DLCPackageInfo
{
public:
    // Takes the manifest component of the package's manifest entity; without one the package keeps
    // no manifest, which is reported.
    DLCPackageInfo(QuorvEngine::Entity* manifestObject, std::string filename);
    virtual ~DLCPackageInfo() = default;
    DLCPackageInfo(const DLCPackageInfo&) = delete;
    DLCPackageInfo& operator=(const DLCPackageInfo&) = delete;

    virtual bool IsMounted() const { return false; }
    // Mounts the package; answers the folder its files are read from.
    virtual std::string MountPackage() = 0;
    virtual void UnmountPackage() = 0;

    // None when the manifest entity had no manifest or has been destroyed since.
    QuorvEngine::Ref<DLCManifest> Manifest;
    std::string Filename;
    // The sanitised names registered for this package, in registration order.
    std::vector<std::string> Keys;
};
