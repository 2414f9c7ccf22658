#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One row of the content manifest: a downloadable file, the scene that first needs it and its version.
// The version of the copy last downloaded completely is kept in the preferences under PrefsKey(), and
// the path it was downloaded for beside it under PathKey(): the key drops the path's separators, so
// another path may share it ("/Bundles/e1/_a.bytes" and "/Bundles/e1_a.bytes"), and a record written
// for that path is none for this one. A record without a path, from before paths were kept, counts
// only where no other path of the manifest shares the key: it may as well be that path's.
class ManifestItem
{
public:
    static constexpr std::string_view c_prefsKeyPrefix = "BUNDLE_VERSION_";
    static constexpr std::string_view c_pathKeyPrefix = "BUNDLE_PATH_";

    // Below the persistent data folder and below the content server's address; begins with "/".
    std::string m_relativePath;
    // Read and kept with the row; nothing uses it.
    std::string m_fileName;
    int32_t m_version = 0;
    // Lower case; may be empty.
    std::string m_scene;
    // Another path of the manifest (a refused row's included) has the same PrefsKey().
    bool m_recordKeyShared = false;

    // The record is this path's and the recorded version (none reads as -1) is at least the
    // manifest's, both taken as the float the record stores (a version above 16,777,216 is held
    // rounded to the nearest float).
    bool IsCurrent() const;
    // Records the manifest's version and this path, and saves the preferences.
    void SetCurrent() const;
    // Whether an install recorded this file: a record of this path is there and it is not the
    // uninstalled mark (-1).
    bool HasInstallRecord() const;
    // Records -1 and drops the recorded path; saves the preferences only when asked, so that a walk
    // over many rows saves once. A record another path's install wrote is that path's and stays.
    void SetUninstalled(bool save) const;
    // "BUNDLE_VERSION_" and the relative path without its "/" and "\" separators.
    std::string PrefsKey() const;
    // "BUNDLE_PATH_" and the same: the relative path the version under PrefsKey() was recorded for.
    std::string PathKey() const;
    // The record under PrefsKey() is this path's: written for it, or written without a path while no
    // other path of the manifest shares the key.
    bool RecordIsThisPaths() const;
    // The path another row's install recorded under PrefsKey(), or "" when the record is this path's,
    // has no path, or names a path whose key is not this one (a record no install wrote).
    std::string RecordedOtherPath() const;
};
