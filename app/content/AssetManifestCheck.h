#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace BrimorContent {

// The JSON manifests the game reads as assets (UI atlases ".atlas.json", bitmap fonts ".font.json",
// materials, shaders, meshes, textures, sound clips, animation clips and controllers, light probes,
// shader variants, post-processing profiles; templates and scenes too), checked as the game will
// read them. A manifest that is not JSON fails with the place it stops being JSON (offset, line and
// column); one the game's own reader refuses, or reads only with an error (a sprite skipped, a
// texture it names not found), fails with the reader's first finding. Templates and scenes are checked
// here for their JSON, and read once every bundle is built (CheckEntityTrees). The first fault goes to
// error, named by label and the file's path under the folder.

// Whether a reader reads whole: read runs it and says whether it handed back what it read, and whole
// means that with no error reported on the way (in the game's output or the engine's log): the readers
// report what they skip or miss and still hand back an object. Otherwise finding says what is wrong,
// in the reader's first words less the file's name they begin with (when file is given), or otherwise
// when it said nothing. The build judges every asset it checks so, and the game the templates of its
// entry scene, so that what the build refuses the game does not take from content it did not build.
bool ReadsWhole(const std::function<bool()>& read, std::string_view file, std::string_view otherwise, std::string& finding);

// Every manifest of a built-in resources folder, read as the game reads it from there (the assets
// a manifest names come from the same folder).
bool CheckResourceManifests(const std::string& resourcesFolder, const std::string& label, std::string& error);

// Every manifest of a bundle, from the folder that was packed into it: each is read with the built
// bundle as the game opens it, so that the assets a manifest names come from the bundle.
bool CheckBundleManifests(const std::string& packedFolder, const std::string& bundleFile, const std::string& label,
                          std::string& error);

// A bundle the build made, and the folder it was made from (the label its findings are named by).
struct BuiltBundle
{
    std::string file;
    std::string label;
};

// Every template and scene of the built bundles and of the built-in resources folder, read by the
// game's entity-tree reader in an engine without a window, with every bundle open and the resources
// taken from that folder, as the game finds what they name: a template as its bundle (or the
// resources) hands it out, a scene's trees built but never woken, so that nothing of the game runs.
// One that gives nothing, or whose reading reports an error (a tree that is no entity, an unknown
// component type, a field the type lacks or a value it cannot take, an asset or reference not found),
// fails with the reader's first finding, named by label and the file's path.
bool CheckEntityTrees(const std::vector<BuiltBundle>& bundles, const std::string& resourcesFolder, const std::string& resourcesLabel,
                      std::string& error);

}  // namespace BrimorContent
