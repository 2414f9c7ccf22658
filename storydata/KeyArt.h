#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/assets/SimpleBundleObject.h"

namespace QuorvEngine {
class AssetBundle;
class Texture2D;
}  // namespace QuorvEngine

class SceneSelectionWindow;

// Key art of the catalogue's episodes, scenes and videos: each image sits in a bundle of its own,
// named by the image path and ".bytes", opened through the bundle loader (installed files, else a
// mounted package) while the menus want it.
namespace BrimorData::KeyArt {

// A key-art path without a leading "UI/" (the bundles are named without it).
void DropUIFolder(std::string& path);
// The image's asset name in its bundle: the path after its last "/".
std::string_view TextureName(std::string_view path);

// The scene-selection window, told as key art arrives; none before the UI scene has it.
SceneSelectionWindow* SceneSelection();

// Called once a load is answered: the record is null when it was forgotten meanwhile (the art was
// unloaded); the bundle is null when nothing could be opened.
using Arrived = std::function<void(SimpleBundleObject* record, QuorvEngine::AssetBundle* bundle)>;

// Makes the record for bundleName and starts loading it; the answer may come inside this call.
void Load(std::shared_ptr<SimpleBundleObject>& record, std::string bundleName, Arrived arrived);
// Keeps the bundle in the record and takes the image named by path from it (none when the bundle
// holds no such texture).
void Keep(SimpleBundleObject& record, QuorvEngine::AssetBundle& bundle, std::string_view path,
          QuorvEngine::Ref<QuorvEngine::Texture2D>& texture);
// Drops the texture, closes the record's bundle with every asset taken from it, forgets the record.
void Unload(std::shared_ptr<SimpleBundleObject>& record, QuorvEngine::Ref<QuorvEngine::Texture2D>& texture);

}  // namespace BrimorData::KeyArt
