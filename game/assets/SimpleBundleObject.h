#pragma once

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// Where a caller keeps a bundle it had the bundle loader open: the bundle, the name it was asked by
// and the entity template taken from it. A plain record; its owner opens and closes the bundle.
class SimpleBundleObject
{
public:
    // The open bundle, or none.
    QuorvEngine::Ref<QuorvEngine::AssetBundle> assetBundle;
    // The name or path the bundle was asked by.
    std::string bundleName;
    // The entity template taken from the bundle, or none.
    QuorvEngine::Ref<QuorvEngine::Entity> instantiated;
};
