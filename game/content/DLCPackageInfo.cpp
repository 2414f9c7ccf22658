#include "game/content/DLCPackageInfo.h"

#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"

DLCManagerBase::DLCPackageInfo::DLCPackageInfo(QuorvEngine::Entity* manifestObject, std::string filename)
    : Filename(std::move(filename))
{
    DLCManifest* manifest = manifestObject != nullptr ? manifestObject->GetComponent<DLCManifest>() : nullptr;
    if (manifest == nullptr)
    {
        QuorvEngine::Debug::LogError("DLCPackageInfo() - the given manifest object " +
                                     (manifestObject != nullptr ? "\"" + manifestObject->name() + "\"" : std::string("(none)")) +
                                     " has no DLCManifest component (package " + Filename + ")");
        return;
    }
    Manifest = manifest;
}
