#pragma once

#include <string>

namespace BrimorContent {

// Where the build takes the built-in fallback font from: DejaVu Sans of the Debian package
// fonts-dejavu-core (scripts/setup installs it), with the package's licence.
inline constexpr const char* c_fallbackFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* c_fallbackFontLicence = "/usr/share/doc/fonts-dejavu-core/copyright";

// Copies the fallback font into the built-in resources as "Arial.ttf" (the name the localisation
// service asks for), with its licence beside it as "Arial.ttf.LICENSE.txt".
bool CopyFallbackFont(const std::string& resources, std::string& error);

// Rasterises a TrueType font at a pixel size into a bitmap font: OUT.font.json (the glyph table) and
// OUTAtlas.png (the glyphs, white with coverage in alpha), for the printable ASCII characters and
// Latin-1 letters the file has. The manifest names the texture by its asset name.
bool BuildBitmapFont(const std::string& ttf, int size, const std::string& out, std::string& error);

}  // namespace BrimorContent
