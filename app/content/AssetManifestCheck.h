#pragma once

#include <string>

namespace BrimorContent {

// The JSON manifests the game reads as assets (UI atlases ".atlas.json", bitmap fonts ".font.json",
// materials, shaders, meshes, textures, sound clips, animation clips and controllers, light probes,
// shader variants, post-processing profiles; templates and scenes too), checked as the game will
// read them. A manifest that is not JSON fails with the place it stops being JSON (offset, line and
// column); one the game's own reader refuses, or reads only with an error (a sprite skipped, a
// texture it names not found), fails with the reader's first finding. Templates and scenes are
// checked for their JSON only: their reader builds entities, which needs a running game. The first
// fault goes to error, named by label and the file's path under the folder.

// Every manifest of a built-in resources folder, read as the game reads it from there (the assets
// a manifest names come from the same folder).
bool CheckResourceManifests(const std::string& resourcesFolder, const std::string& label, std::string& error);

// Every manifest of a bundle, from the folder that was packed into it: each is read with the built
// bundle as the game opens it, so that the assets a manifest names come from the bundle.
bool CheckBundleManifests(const std::string& packedFolder, const std::string& bundleFile, const std::string& label,
                          std::string& error);

}  // namespace BrimorContent
