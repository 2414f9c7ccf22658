#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetObjects.h"

namespace QuorvEngine {

class AssetBundle;

// Reads the stand-in render and sound assets from their JSON manifests (or, for images and sounds,
// from the file's own header). Null with an engine log line when the bytes do not describe one. Assets
// an asset names (an animator controller's clips) come from the bundle, or the built-in resources.
std::unique_ptr<Object> ReadAssetObject(AssetKind kind, const std::string& name, std::string_view file,
                                        const std::vector<uint8_t>& bytes, AssetBundle* bundle = nullptr);

// An asset a manifest names: from the bundle that holds the manifest, or the built-in resources when
// there is no bundle. Null when there is no such asset.
Object* LoadNamedAsset(AssetBundle* bundle, std::string_view name);

}  // namespace QuorvEngine
