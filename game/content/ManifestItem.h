#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One row of the content manifest: a downloadable file, the scene that first needs it and its version.
// The version of the copy last downloaded completely is kept in the preferences under PrefsKey().
class ManifestItem
{
public:
    static constexpr std::string_view c_prefsKeyPrefix = "BUNDLE_VERSION_";

    // Below the persistent data folder and below the content server's address; begins with "/".
    std::string m_relativePath;
    // Read and kept with the row; nothing uses it.
    std::string m_fileName;
    int32_t m_version = 0;
    // Lower case; may be empty.
    std::string m_scene;

    // The recorded version (none reads as -1) is at least the manifest's, both taken as the float the
    // record stores (a version above 16,777,216 is held rounded to the nearest float).
    bool IsCurrent() const;
    // Records the manifest's version and saves the preferences.
    void SetCurrent() const;
    // Whether an install recorded this file: a record is there and it is not the uninstalled mark (-1).
    bool HasInstallRecord() const;
    // Records -1; saves the preferences only when asked, so that a walk over many rows saves once.
    void SetUninstalled(bool save) const;
    // "BUNDLE_VERSION_" and the relative path without its "/" and "\" separators.
    std::string PrefsKey() const;
};
