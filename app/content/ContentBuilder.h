#pragma once

#include <string>

namespace BrimorContent {

// Turns the authored content folder into the packaged data folder:
//   SOURCE/StreamingAssets -> OUT/StreamingAssets (the packaged read-only data folder)
//   SOURCE/Resources       -> OUT/Resources       (the built-in resources)
//   SOURCE/Localization    -> OUT/StreamingAssets/Localization (sheet sources built into ".lsb" sheets)
// and the global PBL schema "FablewickData.pbl" into OUT/StreamingAssets, and the fallback font
// "Arial.ttf" (DejaVu Sans of the system's fonts-dejavu-core) into OUT/Resources.
// Files are copied; a folder named "X.bundle" becomes the bundle file "X", and a story script "X.et.txt"
// becomes the scrambled "X.et.bytes". The middleware's manifests (cue sheets, configurations, movies)
// and the assets' manifests (atlases, fonts, materials, ...; AssetManifestCheck.h) must read without a
// finding, or the build fails. The packaged-files manifest "Manifests/StreamingAssetsManifest" lists
// every packaged file, one path a line.
// The build is made in a folder beside OUT and takes OUT's place only once it is whole: a build that
// fails leaves OUT as it was (StagedOutput.h).
bool BuildContent(const std::string& source, const std::string& out, std::string& error);

// Scrambles (or unscrambles: the operation is its own inverse) a whole file into another.
bool ScrambleFile(const std::string& in, const std::string& out, std::string& error);

}  // namespace BrimorContent
